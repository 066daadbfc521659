// Which way a dictionary is read: from its source language, or back from its
// destination language.
#pragma once

enum class Direction { Forward, Backward };
