#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <cstdint>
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
// KeyHookEvent and lets the event go on. The key-assignment pop-up and the macro recorder
// both use it; a target installed over another gives the hook back to it when removed, so
// a recording survives a key assignment opened meanwhile.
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

private:
    void dropDeadTargets();

    // Every target that installed the hook and has not removed it, the current one last.
    std::vector<QPointer<QObject>> targets_;
    bool filtering_ = false;
};

}  // namespace varneqz
