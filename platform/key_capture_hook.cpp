// SPDX-License-Identifier: GPL-2.0-or-later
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

KeyCaptureHook::KeyCaptureHook() {
    heldReleaseTimer_.setSingleShot(true);
    heldReleaseTimer_.setInterval(kRepeatPressWaitMs);
    connect(&heldReleaseTimer_, &QTimer::timeout, this, &KeyCaptureHook::sendHeldRelease);
}

bool KeyCaptureHook::install(QObject* target) {
    if (QCoreApplication::instance() == nullptr || target == nullptr) {
        return false;
    }
    dropDeadTargets();
    // A release held back belongs to the target it happened for.
    sendHeldRelease();
    std::erase(targets_, target);
    targets_.emplace_back(target);
    if (!filtering_) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
    return true;
}

void KeyCaptureHook::remove(QObject* target) {
    // Every key the target was sent, a release held back included, reaches it before it
    // leaves: a recording stopped just after a key went up keeps that release, so the mouse
    // never plays a key held down for good.
    sendHeldRelease();
    if (target != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(target, KeyHookEvent::hookType());
    }
    std::erase(targets_, target);
    dropDeadTargets();
    if (targets_.empty() && filtering_) {
        QCoreApplication::instance()->removeEventFilter(this);
        filtering_ = false;
        // Keys released while nobody watched would otherwise stay down for good.
        keysDown_.clear();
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
    // only the window's copy is counted, so each key reaches the target once.
    if ((press || release) && qobject_cast<QWindow*>(watched) != nullptr) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (const std::optional<std::uint32_t> code = virtualKeyFor(*key)) {
            onKey(*code, release, key->isAutoRepeat(), key->timestamp());
        }
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        // Keys released in another program never come back up here.
        sendHeldRelease();
        keysDown_.clear();
    }
    return QObject::eventFilter(watched, event);
}

void KeyCaptureHook::onKey(std::uint32_t virtualKey, bool release, bool autoRepeat,
                           quint64 timestamp) {
    if (release) {
        if (autoRepeat) {
            return;
        }
        sendHeldRelease();
        heldRelease_ = HeldRelease{virtualKey, timestamp};
        // A release without a time stamp (0) can be no half of a pair: it goes on at once.
        if (timestamp == 0) {
            sendHeldRelease();
        } else {
            heldReleaseTimer_.start();
        }
        return;
    }
    if (heldRelease_ && heldRelease_->virtualKey == virtualKey &&
        heldRelease_->timestamp == timestamp) {
        // The key never came up: the release and this press repeat it.
        heldRelease_.reset();
        heldReleaseTimer_.stop();
        return;
    }
    sendHeldRelease();
    if (keysDown_.insert(virtualKey).second) {
        post(virtualKey, 0);
    }
}

void KeyCaptureHook::sendHeldRelease() {
    heldReleaseTimer_.stop();
    if (!heldRelease_) {
        return;
    }
    const std::uint32_t virtualKey = heldRelease_->virtualKey;
    heldRelease_.reset();
    keysDown_.erase(virtualKey);
    post(virtualKey, KeyHookEvent::kReleaseFlag);
}

void KeyCaptureHook::post(std::uint32_t virtualKey, std::uint32_t releaseFlag) {
    if (QObject* current = target()) {
        QCoreApplication::postEvent(current, new KeyHookEvent(virtualKey, releaseFlag));
    }
}

}  // namespace varneqz
