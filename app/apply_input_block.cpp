// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/apply_input_block.h"

#include <QApplication>
#include <QEvent>

namespace varneqz {

// Swallows keyboard and mouse input for the whole application through an event filter on qApp:
// returning true ends an event's delivery, and other events go on as usual. Override cursors form
// a stack, so the destructor's restore must match this one push.
ApplyInputBlock::ApplyInputBlock() {
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ApplyInputBlock::~ApplyInputBlock() {
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
}

bool ApplyInputBlock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace varneqz
