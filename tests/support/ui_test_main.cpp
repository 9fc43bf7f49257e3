// SPDX-License-Identifier: GPL-2.0-or-later
// The widget and window tests need one QApplication for the whole run; varneqz_test sets
// QT_QPA_PLATFORM=offscreen, so no display is used.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
