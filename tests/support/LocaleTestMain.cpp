// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/AllocatorBounds.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The memory bounds the programs run under, so that their limits are tested as they are.
    brelvix::platform::BoundAllocatorMemory();
    // A C++ program starts in the "C" locale; Qt programs take the environment's. Do the
    // same so that LC_ALL=de_DE.UTF-8 puts a German C library under every test.
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
