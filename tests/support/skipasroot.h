#pragma once

#include <QTest>

#include <unistd.h>

// Skips the rest of a test that cannot hold for root, who writes into any folder. The test programs
// that use it carry the label "asuser", and CI runs those once more as an unprivileged user.
#define TORVEX_SKIP_AS_ROOT(reason)                                                                                    \
    do {                                                                                                               \
        if (::geteuid() == 0)                                                                                          \
            QSKIP(reason);                                                                                             \
    } while (false)
