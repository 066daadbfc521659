#include "database/collation_inference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "database/letters.h"

namespace {

constexpr int16_t kUnranked = -1;

// The collation group of every byte, named by one of its members; kUnranked
// for bytes that are skipped or that the charset will not hold.
using Grouping = std::array<int16_t, 256>;

unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

// What the neighbouring words say under one grouping.
struct Evaluation {
    std::vector<Constraint> constraints;    // one per pair of deciding bytes, first occurrence first
    std::vector<WordPair> prefixes;  // pairs whose later word is a proper prefix of the earlier
};

Evaluation evaluate(const CharsetSurvey& survey, const Grouping& group) {
    Evaluation evaluation;
    std::vector<int32_t> known(256 * 256, -1);
    for (size_t k = 0; k < survey.pairCount(); ++k) {
        const WordPair pair = survey.pair(k);
        const std::string_view a = pair.earlier;
        const std::string_view b = pair.later;
        size_t i = 0, j = 0;
        for (;; ++i, ++j) {
            while (i < a.size() && group[byteOf(a[i])] == kUnranked) ++i;
            while (j < b.size() && group[byteOf(b[j])] == kUnranked) ++j;
            if (i == a.size() || j == b.size() || group[byteOf(a[i])] != group[byteOf(b[j])]) break;
        }
        if (i < a.size() && j < b.size()) {
            int32_t& index = known[byteOf(a[i]) * 256 + byteOf(b[j])];
            if (index < 0) {
                index = static_cast<int32_t>(evaluation.constraints.size());
                evaluation.constraints.push_back({byteOf(a[i]), byteOf(b[j]), pair.record});
            }
        } else if (i < a.size()) {
            evaluation.prefixes.push_back(pair);
        }
    }
    return evaluation;
}

// Order constraints between whole groups.
class GroupGraph {
public:
    GroupGraph(const Evaluation& evaluation, const Grouping& group) {
        std::fill(first_.begin(), first_.end(), -1);
        for (size_t k = 0; k < evaluation.constraints.size(); ++k) {
            const Constraint& c = evaluation.constraints[k];
            const int from = group[c.before], to = group[c.after];
            int32_t& edge = first_[from * 256 + to];
            if (edge < 0) {
                edge = static_cast<int32_t>(k);
                next_[from].push_back(to);
                constrained_[from] = constrained_[to] = true;
            }
        }
    }

    bool constrained(int node) const { return constrained_[node]; }
    const std::vector<int>& next(int node) const { return next_[node]; }
    // The constraint that first showed the edge between two groups.
    int32_t edge(int from, int to) const { return first_[from * 256 + to]; }

    // Sets of groups that constrain each other both ways, each of more than one group.
    std::vector<std::vector<int>> cycles() const {
        std::array<int, 256> index, low;
        index.fill(-1);
        std::array<bool, 256> onStack{};
        std::vector<int> stack;
        std::vector<std::vector<int>> found;
        int counter = 0;
        std::function<void(int)> visit = [&](int v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack[v] = true;
            for (const int w : next_[v]) {
                if (index[w] < 0) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
            if (low[v] != index[v]) return;
            std::vector<int> component;
            int w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1) {
                std::sort(component.begin(), component.end());
                found.push_back(component);
            }
        };
        for (int v = 0; v < 256; ++v) {
            if (constrained_[v] && index[v] < 0) visit(v);
        }
        return found;
    }

    // One closed walk through the first group of a cycle, as the indices of
    // the constraints that make it up.
    std::vector<int32_t> walk(const std::vector<int>& cycle) const {
        const int start = cycle.front();
        std::array<int, 256> from;
        from.fill(-1);
        std::vector<int> queue{start};
        from[start] = start;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int v = queue[q];
            for (const int w : next_[v]) {
                if (!std::binary_search(cycle.begin(), cycle.end(), w)) continue;
                if (w == start) {
                    std::vector<int32_t> edges{edge(v, start)};
                    for (int u = v; u != start; u = from[u]) edges.push_back(edge(from[u], u));
                    std::reverse(edges.begin(), edges.end());
                    return edges;
                }
                if (from[w] < 0) {
                    from[w] = v;
                    queue.push_back(w);
                }
            }
        }
        return {};
    }

private:
    std::vector<int32_t> first_ = std::vector<int32_t>(256 * 256);
    std::array<std::vector<int>, 256> next_;
    std::array<bool, 256> constrained_{};
};

// Makes one group of the given groups.
void merge(Grouping& group, const std::vector<int>& names) {
    const int16_t into = static_cast<int16_t>(*std::min_element(names.begin(), names.end()));
    for (int16_t& g : group) {
        if (g != kUnranked && std::find(names.begin(), names.end(), g) != names.end()) g = into;
    }
}

// How many different letters (counting each other character as its own)
// the bytes stand for.
size_t families(const std::string& bytes) {
    std::set<int> found;
    for (const char c : bytes) {
        const unsigned char f = letters::family(byteOf(c));
        found.insert(f != 0 ? f : 256 + byteOf(c));
    }
    return found.size();
}

bool isAsciiSymbol(unsigned char byte) {
    const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z');
    return byte >= ' ' && byte < 127 && !alnum;
}

// The bytes of each group, by the group's name.
std::map<int, std::string> membersOf(const Grouping& group) {
    std::map<int, std::string> members;
    for (int b = 0; b < 256; ++b) {
        if (group[b] != kUnranked) members[group[b]] += static_cast<char>(b);
    }
    return members;
}

// A grouping with the conclusions drawn from it.
struct State {
    Grouping group;
    Evaluation evaluation;
    std::vector<std::vector<int>> cycles;
};

class Inference {
public:
    Inference(const CharsetSurvey& survey, const ProbeOptions& options)
        : survey_(survey), options_(options) {
        for (int b = 0; b < 256; ++b) present_[b] = survey.occurs(b) && !unwritable(b);
        for (const char c : options.exclude) {
            if (!unwritable(byteOf(c))) present_[byteOf(c)] = true;
        }
    }

    Collation run() const {
        std::string skipped = within(options_.exclude);
        State state = settle(skipped);
        Collation collation;
        collation.recommended = recommend(skipped, state);
        if (options_.autoexclude && !collation.recommended.empty()) {
            skipped += collation.recommended;
            state = settle(skipped);
        } else if (!collation.recommended.empty()) {
            // Skipping would remove the conflicts: distinct letters must not
            // share a rank to get around them. Their cycles stay conflicts,
            // which name the characters, beside the recommendation.
            state = settle(skipped, true);
        }
        if (options_.strong) strengthen(state);

        collation.skipped = inNaturalOrder(skipped);
        collation.constraints = state.evaluation.constraints;
        for (const WordPair& pair : state.evaluation.prefixes) collation.conflicts.push_back({{}, pair.record});
        const GroupGraph graph(state.evaluation, state.group);
        for (const auto& cycle : state.cycles) {
            Conflict conflict{{}, -1};
            for (const int32_t k : graph.walk(cycle)) conflict.cycle.push_back(state.evaluation.constraints[k]);
            conflict.record = conflict.cycle.front().record;
            collation.conflicts.push_back(conflict);
        }
        std::sort(collation.conflicts.begin(), collation.conflicts.end(),
                  [](const Conflict& a, const Conflict& b) { return a.record < b.record; });
        collation.groups = order(state, graph);
        return collation;
    }

private:
    // The bytes of text that the charset will hold, each once.
    std::string within(const std::string& text) const {
        std::string bytes;
        for (const char c : text) {
            if (present_[byteOf(c)] && bytes.find(c) == std::string::npos) bytes += c;
        }
        return bytes;
    }

    static std::string inNaturalOrder(std::string bytes) {
        std::sort(bytes.begin(), bytes.end(), [](char a, char b) {
            return letters::naturalRank(byteOf(a)) < letters::naturalRank(byteOf(b));
        });
        return bytes;
    }

    Grouping singletons(const std::string& skipped) const {
        Grouping group;
        for (int b = 0; b < 256; ++b) group[b] = present_[b] ? static_cast<int16_t>(b) : kUnranked;
        for (const char c : skipped) group[byteOf(c)] = kUnranked;
        return group;
    }

    // The grouping the data forces: with vague probing, groups that
    // constrain each other both ways become one, until none do.
    // With variantsOnly, only cycles among variants of one letter merge; the
    // others stay, as conflicts.
    State settle(const std::string& skipped, bool variantsOnly = false) const {
        State state{singletons(skipped), {}, {}};
        for (;;) {
            state.evaluation = evaluate(survey_, state.group);
            state.cycles = GroupGraph(state.evaluation, state.group).cycles();
            if (!options_.vague || state.cycles.empty()) return state;
            const std::map<int, std::string> members = membersOf(state.group);
            bool merged = false;
            for (const auto& cycle : state.cycles) {
                std::string bytes;
                for (const int name : cycle) bytes += members.at(name);
                if (variantsOnly && families(bytes) > 1) continue;
                merge(state.group, cycle);
                merged = true;
            }
            if (!merged) return state;
        }
    }

    // Bytes that belong together in a cycle or a group without being
    // variants of one letter, each set given by its bytes.
    std::vector<std::string> tangles(const State& state) const {
        std::map<int, std::string> members = membersOf(state.group);
        std::vector<std::string> sets;
        for (const auto& [name, bytes] : members) sets.push_back(bytes);
        for (const auto& cycle : state.cycles) {
            std::string bytes;
            for (const int name : cycle) bytes += members[name];
            sets.push_back(bytes);
        }
        std::vector<std::string> tangled;
        for (const std::string& bytes : sets) {
            if (families(bytes) > 1) tangled.push_back(bytes);
        }
        return tangled;
    }

    // How far the data is from a clean order: conflicts that no order
    // explains, plus unrelated characters forced together.
    size_t badness(const State& state) const {
        size_t bad = state.evaluation.prefixes.size();
        for (const std::string& bytes : tangles(state)) bad += families(bytes) - 1;
        return bad;
    }

    // Punctuation involved in what makes the state bad.
    std::string suspects(const State& state, const std::string& skipped) const {
        std::string involved;
        for (const std::string& bytes : tangles(state)) involved += bytes;
        for (const WordPair& pair : state.evaluation.prefixes) involved.append(pair.earlier).append(pair.later);
        std::string found;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            if (isAsciiSymbol(b) && state.group[b] != kUnranked && skipped.find(c) == std::string::npos &&
                involved.find(c) != std::string::npos) {
                found += c;
            }
        }
        return found;
    }

    // Picks, one at a time, the punctuation whose skipping makes the data
    // cleanest, while that helps.
    std::string recommend(const std::string& skipped, const State& settled) const {
        std::string chosen;
        State state = settled;
        size_t bad = badness(state);
        while (bad > 0) {
            std::string best;
            for (const char c : suspects(state, skipped + chosen)) {
                State trial = settle(skipped + chosen + c);
                const size_t trialBad = badness(trial);
                if (trialBad < bad) {
                    best = c;
                    bad = trialBad;
                    state = std::move(trial);
                }
            }
            if (best.empty()) break;
            chosen += best;
        }
        return chosen;
    }

    // Tries the grouping; keeps it when the data does not contradict it.
    bool adopt(State& state, const std::vector<int>& names) const {
        State trial{state.group, {}, {}};
        merge(trial.group, names);
        trial.evaluation = evaluate(survey_, trial.group);
        if (trial.evaluation.prefixes.size() > state.evaluation.prefixes.size()) return false;
        if (!GroupGraph(trial.evaluation, trial.group).cycles().empty()) return false;
        state = std::move(trial);
        return true;
    }

    // Strong vague probing: each letter joins its case and accent variants
    // unless the file orders them apart.
    void strengthen(State& state) const {
        std::map<uint32_t, std::string> families;  // by the rank of the family's letter
        for (int b = 0; b < 256; ++b) {
            const unsigned char f = letters::family(b);
            if (f != 0 && state.group[b] != kUnranked) families[letters::naturalRank(f)] += static_cast<char>(b);
        }
        for (auto& [rank, bytes] : families) {
            bytes = inNaturalOrder(bytes);
            std::vector<int> names;
            for (const char c : bytes) {
                const int name = state.group[byteOf(c)];
                if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            }
            if (names.size() < 2 || adopt(state, names)) continue;
            for (size_t k = 1; k < names.size(); ++k) adopt(state, {state.group[byteOf(bytes[0])], names[k]});
        }
    }

    // The groups in collation order: the constrained ones in an order that
    // keeps every constraint (the usual order of characters breaking ties);
    // each unconstrained one beside its nearest constrained neighbour in the
    // usual order: after a variant of the same letter, else before the next
    // character of its kind (a digit before the next digit), else after the
    // previous one of its kind, else first or last, as its rank says.
    std::vector<std::string> order(const State& state, const GroupGraph& graph) const {
        std::map<int, std::string> members = membersOf(state.group);
        std::map<int, uint32_t> rank;
        for (auto& [name, bytes] : members) {
            bytes = inNaturalOrder(bytes);
            rank[name] = letters::naturalRank(byteOf(bytes[0]));
        }

        std::map<int, int> waiting;  // constrained group -> constraints still to be met
        std::vector<int> loose;
        for (const auto& [name, bytes] : members) {
            if (!graph.constrained(name)) {
                loose.push_back(name);
                continue;
            }
            waiting.emplace(name, 0);
        }
        for (const auto& [name, count] : waiting) {
            for (const int next : graph.next(name)) ++waiting[next];
        }
        std::vector<int> sequence;
        while (!waiting.empty()) {
            // The lowest-ranked group whose predecessors are all placed; in
            // a cycle, which only strict probing leaves, the lowest-ranked of all.
            const auto lowest = [&](bool freeOnly) {
                auto pick = waiting.end();
                for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                    if ((!freeOnly || it->second == 0) &&
                        (pick == waiting.end() || rank[it->first] < rank[pick->first])) {
                        pick = it;
                    }
                }
                return pick;
            };
            auto pick = lowest(true);
            if (pick == waiting.end()) pick = lowest(false);
            const int name = pick->first;
            waiting.erase(pick);
            sequence.push_back(name);
            for (const int next : graph.next(name)) {
                if (waiting.count(next)) --waiting[next];
            }
        }

        std::sort(loose.begin(), loose.end(), [&](int a, int b) { return rank[a] < rank[b]; });
        std::map<int, std::vector<int>> before, after;  // constrained group -> loose groups beside it
        std::vector<int> first, last;
        for (const int name : loose) {
            const unsigned char self = byteOf(members[name][0]);
            int below = -1, above = -1;  // the nearest constrained groups in the usual order
            for (const int c : sequence) {
                if (rank[c] < rank[name] && (below < 0 || rank[c] > rank[below])) below = c;
                if (rank[c] > rank[name] && (above < 0 || rank[c] < rank[above])) above = c;
            }
            const auto sameKind = [&](int c) {
                return c >= 0 && letters::kind(byteOf(members[c][0])) == letters::kind(self);
            };
            const bool sameLetterBelow =
                below >= 0 && letters::family(self) != 0 && letters::family(byteOf(members[below][0])) == letters::family(self);
            if (sameLetterBelow) after[below].push_back(name);
            else if (sameKind(above)) before[above].push_back(name);
            else if (sameKind(below)) after[below].push_back(name);
            else if (!sequence.empty() && rank[name] < rank[sequence.front()]) first.push_back(name);
            else last.push_back(name);
        }
        std::vector<int> placed = first;
        for (const int name : sequence) {
            placed.insert(placed.end(), before[name].begin(), before[name].end());
            placed.push_back(name);
            placed.insert(placed.end(), after[name].begin(), after[name].end());
        }
        placed.insert(placed.end(), last.begin(), last.end());

        std::vector<std::string> groups;
        for (const int name : placed) groups.push_back(members[name]);
        return groups;
    }

    const CharsetSurvey& survey_;
    const ProbeOptions options_;
    std::array<bool, 256> present_{};
};

}  // namespace

bool unwritable(unsigned char byte) { return byte == '\0' || byte == '\n' || byte == '\r'; }

Collation plainCollation(const CharsetSurvey& survey) {
    Collation collation;
    for (int b = 0; b < 256; ++b) {
        if (survey.occurs(b) && !unwritable(b)) collation.groups.emplace_back(1, static_cast<char>(b));
    }
    return collation;
}

Collation inferCollation(const CharsetSurvey& survey, const ProbeOptions& options) {
    return Inference(survey, options).run();
}
