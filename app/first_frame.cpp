// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/first_frame.h"

#include <QEvent>
#include <QTimer>

namespace varneqz {

namespace {

// Lives on the window until it has run its action.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::chrono::milliseconds latest,
                    std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
        QTimer::singleShot(latest, this, &FirstFrameWatch::run);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The window and its controls are painted and put on the screen in this same turn
            // of the event loop; the action comes in the next.
            QTimer::singleShot(0, this, &FirstFrameWatch::run);
        }
        return false;
    }

private:
    void run() {
        if (!action_) {
            return;
        }
        parent()->removeEventFilter(this);
        std::exchange(action_, {})();
        deleteLater();
    }

    std::function<void()> action_;
};

}  // namespace

void RunAfterFirstFrame(QWidget& window, std::chrono::milliseconds latest,
                        std::function<void()> action) {
    new FirstFrameWatch(window, latest, std::move(action));
}

}  // namespace varneqz
