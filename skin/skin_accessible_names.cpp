// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/skin_accessible_names.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

namespace varneqz {

namespace {

// Lives as a child of the control it watches.
class FieldNamer final : public QObject {
public:
    // The control is the parent and so deletes this object with itself; the caller keeps nothing.
    FieldNamer(QWidget& control, const char* name) : QObject(&control), name_(name) {
        control.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // ChildPolished is awaited because at ChildAdded the child may not be fully constructed,
        // and the cast to QLineEdit would then fail.
        if (event->type() == QEvent::ChildPolished) {
            if (auto* field = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child())) {
                field->setAccessibleName(ControlText(name_));
            }
        }
        // The event is only watched, never consumed, so the control still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    // The pointer is kept, not the text, so the text must last as long as the control, as a string
    // literal does.
    const char* name_;
};

}  // namespace

QString ControlText(const char* text) {
    return QCoreApplication::translate("ControlNames", text);
}

void NameControls(std::span<const ControlName> names, const std::function<QWidget*(int id)>& find) {
    for (const ControlName& named : names) {
        QWidget* control = find(named.id);
        if (control == nullptr) {
            continue;
        }
        if (named.use == ControlName::kName) {
            control->setAccessibleName(ControlText(named.name));
        } else {
            // The accessible name is left untouched here, so the value the control shows can go on
            // serving as its name.
            control->setAccessibleDescription(ControlText(named.name));
        }
        if (named.toolTip != nullptr) {
            control->setToolTip(ControlText(named.toolTip));
        }
    }
}

void NameFieldWhenMade(QWidget& control, const char* name) {
    new FieldNamer(control, name);
}

}  // namespace varneqz
