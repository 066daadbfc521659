// The two error routines and the exception that abandons an operation.
#include <cstdarg>
#include <cstdio>
#include <memory>

#include "foundation/fatal_exit.h"
#include "foundation/recoverable_report.h"
#include "foundation/screen_hooks.h"
#include "foundation/str.h"
#include "foundation/terminal_text.h"

namespace {

// Messages are formatted into a fixed buffer; longer ones are cut.
constexpr size_t kMessageSize = 2048;

std::unique_ptr<char[]> format(const char* format, va_list args)
{
    auto message = std::make_unique<char[]>(kMessageSize);
    std::vsnprintf(message.get(), kMessageSize, format, args);
    return message;
}

}  // namespace

void croak(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    auto message = format(fmt, args);
    va_end(args);

    // Leave graphics mode first so the message is readable on the text screen.
    leaveScreen();
    terminal_text::print(stderr, "%s\nAborting\n", message.get());
    message.reset();
    fatalExit(-1);
}

void carp(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    auto message = format(fmt, args);
    va_end(args);

    reportRecoverable(message.get());
    message.reset();
    abend();
}

void abend()
{
    throw 0;
}
