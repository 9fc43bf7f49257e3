// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace varneqz {

// The custom event type every hook of the program posts to its target: this keyboard capture
// hook one key event, a menu's mouse hook (skin/menu_hook.h) one button event.
inline constexpr int WM_HOOK_EVENT = 1192;

// What the keyboard capture hook posts to its target (WM_HOOK_EVENT): one key press or
// release, as its Windows virtual-key code.
class KeyHookEvent : public QEvent {
public:
    static constexpr std::uint32_t kReleaseFlag = 0x80;

    KeyHookEvent(std::uint32_t virtualKey, std::uint32_t releaseFlag);

    static QEvent::Type hookType();

    std::uint32_t virtualKey() const { return virtualKey_; }
    // 0 for a press, kReleaseFlag for a release.
    std::uint32_t releaseFlag() const { return releaseFlag_; }

private:
    std::uint32_t virtualKey_;
    std::uint32_t releaseFlag_;
};

// The program's one keyboard capture hook. While installed it watches every key event the
// program receives (an application event filter), posts each to its target as a
// KeyHookEvent and lets the event go on. A held key reaches the target as one press and one
// release, however the window system repeats it. The key-assignment pop-up and the macro
// recorder both use it; a target installed over another gives the hook back to it when
// removed, so a recording survives a key assignment opened meanwhile.
class KeyCaptureHook : public QObject {
    Q_OBJECT

public:
    static KeyCaptureHook& instance();

    // Makes `target` the hook's target; false when the hook could not be installed.
    bool install(QObject* target);
    // `target` leaves the hook; the target before it, if any, gets it back.
    void remove(QObject* target);

    QObject* target() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // How long a release waits for the press that would make it half of an automatic repeat.
    static constexpr int kRepeatPressWaitMs = 50;

private:
    struct HeldRelease {
        std::uint32_t virtualKey = 0;
        quint64 timestamp = 0;
    };

    KeyCaptureHook();

    void onKey(std::uint32_t virtualKey, bool release, bool autoRepeat, quint64 timestamp);
    void sendHeldRelease();
    void post(std::uint32_t virtualKey, std::uint32_t releaseFlag);
    void dropDeadTargets();

    // Every target that installed the hook and has not removed it, the current one last.
    std::vector<QPointer<QObject>> targets_;
    bool filtering_ = false;
    // The keys pressed and not yet released: a press of one of them is a repeat.
    std::set<std::uint32_t> keysDown_;
    // X11 repeats a held key as a release and a press with the same time stamp, and Qt marks
    // the pair as a repeat only when both have arrived by the time it reads the release. So
    // a release waits until the next key event, or kRepeatPressWaitMs, before it goes on.
    std::optional<HeldRelease> heldRelease_;
    QTimer heldReleaseTimer_;
};

}  // namespace varneqz
