// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/rlm_num_edit.h"

#include <QKeyEvent>

#include "skin/skin_font.h"

namespace varneqz {

namespace {

// A key that types a character into the field, as opposed to moving the caret or a shortcut.
bool TypesCharacter(const QKeyEvent* event) {
    // Tested first because the text of backspace is a control character, which isPrint() rejects
    // below.
    if (event->key() == Qt::Key_Backspace) {
        return true;
    }
    const QString text = event->text();
    return text.size() == 1 && text.front().isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool Accepted(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace) {
        return true;
    }
    // front() needs a non-empty text, so call this only after TypesCharacter has returned true.
    const char16_t c = event->text().front().unicode();
    return (c >= u'0' && c <= u'9') || c == u'-';
}

}  // namespace

CRLMNUMEdit::CRLMNUMEdit(QWidget* parent, int controlId) : CVexEdit(parent, controlId) {
    setEditFont(ProgramFont(14));
    setTextColour(0xFFFFFFFF);
}

void CRLMNUMEdit::SetFont() {
    setEditFont(ProgramFont(13));
}

void CRLMNUMEdit::keyPressEvent(QKeyEvent* event) {
    if (!TypesCharacter(event)) {
        CVexEdit::keyPressEvent(event);
        return;
    }
    if (!Accepted(event)) {
        // Accepting the event without acting on it keeps the refused key from travelling on to the
        // parent widget.
        event->accept();
        return;
    }
    // The key is tried first and the result measured: 5 typed over the 2 of 123 gives 153 and
    // stays, 5 typed after 123 gives 1235 and is undone.
    const QString before = text();
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = this->selectionLength();
    CVexEdit::keyPressEvent(event);
    if (text().size() > kMaxLength) {
        setText(before);
        // setText() drops the selection and moves the caret, so both come from the copies.
        if (selectionLength > 0) {
            setSelection(selectionStart, selectionLength);
        } else {
            setCursorPosition(cursor);
        }
    }
}

}  // namespace varneqz
