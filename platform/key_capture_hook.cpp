#include "platform/key_capture_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

#include "platform/virtual_key.h"

namespace varneqz {

KeyHookEvent::KeyHookEvent(std::uint32_t virtualKey, std::uint32_t releaseFlag)
    : QEvent(hookType()), virtualKey_(virtualKey), releaseFlag_(releaseFlag) {}

QEvent::Type KeyHookEvent::hookType() {
    return static_cast<QEvent::Type>(WM_HOOK_EVENT);
}

KeyCaptureHook& KeyCaptureHook::instance() {
    static KeyCaptureHook hook;
    return hook;
}

bool KeyCaptureHook::install(QObject* target) {
    if (QCoreApplication::instance() == nullptr || target == nullptr) {
        return false;
    }
    dropDeadTargets();
    std::erase(targets_, target);
    targets_.emplace_back(target);
    if (!filtering_) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
    return true;
}

void KeyCaptureHook::remove(QObject* target) {
    std::erase(targets_, target);
    dropDeadTargets();
    if (targets_.empty() && filtering_) {
        QCoreApplication::instance()->removeEventFilter(this);
        filtering_ = false;
    }
}

QObject* KeyCaptureHook::target() const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (*it != nullptr) {
            return *it;
        }
    }
    return nullptr;
}

void KeyCaptureHook::dropDeadTargets() {
    std::erase_if(targets_, [](const QPointer<QObject>& target) { return target.isNull(); });
}

bool KeyCaptureHook::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    // A key event visits the window, then the focus widget and each parent that ignores it;
    // only the window's copy is forwarded, so each key reaches the target once.
    if ((press || release) && qobject_cast<QWindow*>(watched) != nullptr) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A held key arrives as release and press pairs: the repeated presses go on as
        // presses, the repeated releases are dropped.
        const bool repeatedRelease = release && key->isAutoRepeat();
        QObject* current = target();
        if (!repeatedRelease && current != nullptr) {
            if (const std::optional<std::uint32_t> code = virtualKeyFor(*key)) {
                QCoreApplication::postEvent(
                    current, new KeyHookEvent(*code, release ? KeyHookEvent::kReleaseFlag : 0));
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace varneqz
