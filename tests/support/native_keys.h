// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace varneqz::test {

// A key as the window system reports it: Qt's key, the kernel's key code (the native scan
// code is 8 more on xcb and Wayland) and the key symbol (the native virtual key).
struct NativeKey {
    int key = 0;
    quint32 evdev = 0;
    quint32 keysym = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

inline QKeyEvent MakeKeyEvent(const NativeKey& key, QEvent::Type type, bool autoRepeat = false) {
    return QKeyEvent(type, key.key, key.modifiers, key.evdev + 8, key.keysym, 0, QString(),
                     autoRepeat);
}

// A key event handed to the window, the way real keys arrive; then what it posted is run.
inline void SendKey(QWindow* window, const NativeKey& key, QEvent::Type type,
                    bool autoRepeat = false) {
    QKeyEvent event = MakeKeyEvent(key, type, autoRepeat);
    QApplication::sendEvent(window, &event);
    QApplication::processEvents();
}

inline void TapKey(QWindow* window, const NativeKey& key) {
    SendKey(window, key, QEvent::KeyPress);
    SendKey(window, key, QEvent::KeyRelease);
}

// Keys the tests use.
inline const NativeKey kShiftLeft{Qt::Key_Shift, 42, 0xffe1};
inline const NativeKey kShiftRight{Qt::Key_Shift, 54, 0xffe2};
inline const NativeKey kControlRight{Qt::Key_Control, 97, 0xffe4};
inline const NativeKey kAltGr{Qt::Key_AltGr, 100, 0xfe03};
inline const NativeKey kKeyA{Qt::Key_A, 30, 0x61};
inline const NativeKey kKeyB{Qt::Key_B, 48, 0x62};
inline const NativeKey kEscape{Qt::Key_Escape, 1, 0xff1b};
inline const NativeKey kReturn{Qt::Key_Return, 28, 0xff0d};
inline const NativeKey kKeypad1{Qt::Key_1, 79, 0xffb1, Qt::KeypadModifier};

}  // namespace varneqz::test
