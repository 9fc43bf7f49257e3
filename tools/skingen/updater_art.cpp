// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>

#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

using enum updater_window::ControlId;

// Text and button faces keep this distance from the window's left and right edges.
constexpr int kMargin = 20;
const TextStyle kBody{12, false, palette::kText};
// Lines that hold a version field are set in the size the updater writes the versions in.
const TextStyle kLine{11, false, palette::kText};
// The widest version the fields show: every digit of the face is equally wide.
const QString kVersionSample = QStringLiteral("0.00");

Decoration Heading(const QString& text, int top = 34) {
    return Text(QRect(kMargin, top, 335, 20), text, {14, true, palette::kTextBright});
}

Decoration Body(QRect box, const QString& text) {
    return Paragraph(box, text, kBody);
}

const Rect& FieldRect(int screen, int id) {
    return UpdaterScreenLayout(screen)->find(id)->rect;
}

// Words from the left margin up to the version field `id` of `screen`.
Decoration Before(int screen, int id, const QString& words) {
    return WordsBefore(FieldRect(screen, id), kMargin, words, kLine);
}

// Words after the version in field `id`, up to the right margin or to `right`.
Decoration After(int screen, int id, const QString& words, int right) {
    return WordsAfter(FieldRect(screen, id), kVersionSample, right, words, kLine);
}

// The button rectangles reach to within two pixels of the right edge. Their faces stop at the
// margin, and every button of a screen takes the narrowest face at its rectangle's right edge,
// so the buttons stay alike and keep their gap.
int FaceRight(const WindowLayout& layout, const ControlLayout& button) {
    return std::min(button.rect.right(), layout.size.width - kMargin);
}

QRect ButtonFace(const WindowLayout& layout, const ControlLayout& button) {
    int width = button.rect.width;
    for (const ControlLayout& control : layout.controls) {
        if (control.id == kOk || control.id == kCancel) {
            width = std::min(width, FaceRight(layout, control) - control.rect.x);
        }
    }
    return QRect(FaceRight(layout, button) - width, button.rect.y, width, button.rect.height);
}

WindowArt Screen(int number, std::vector<Decoration> decorations) {
    WindowArt art;
    art.layout = UpdaterScreenLayout(number);
    art.frame = Frame::Dialog;
    art.title = QString::fromLatin1(kUpdaterName);
    art.decorations = std::move(decorations);
    for (const ControlLayout& control : art.layout->controls) {
        const int id = control.id;
        switch (id) {
            case kOk:
            case kCancel:
                art.controls.push_back({id, Look::PushButton, id == kOk ? "OK" : "Cancel"});
                art.controls.back().face = ButtonFace(*art.layout, control);
                break;
            case kClose:
                art.controls.push_back({id, Look::CloseMark});
                break;
            case kProgress:
                art.controls.push_back({id, Look::ProgressBar});
                break;
            default:
                // The version fields: the updater writes white text on the background.
                art.controls.push_back({id, Look::Transparent});
                break;
        }
    }
    return art;
}

}  // namespace

std::vector<WindowArt> UpdaterArt() {
    const int right = UpdaterScreenLayout(1)->size.width - kMargin;
    return {
        Screen(1, {Heading("The firmware file cannot be used"),
                   Body(QRect(kMargin, 60, 335, 80),
                        "The firmware file named in config.ini is missing or damaged. Put a valid "
                        "firmware file next to the updater and start it again.")}),
        Screen(2, {Heading("No VARNE QZ mouse found"),
                   Body(QRect(kMargin, 60, 335, 80),
                        "Connect the mouse to a USB port of this computer and start the updater "
                        "again.")}),
        Screen(3, {Heading("The firmware is up to date"),
                   Before(3, kMouseVersion, "The mouse already has firmware version"),
                   Body(QRect(kMargin, 84, 335, 56),
                        "This file holds the same version, so there is nothing to update.")}),
        Screen(4, {Heading("This firmware is older"),
                   Before(4, kMouseVersion, "The firmware the mouse runs is newer, version"),
                   Before(4, kFileVersion, "The file holds only the older firmware version"),
                   Body(QRect(kMargin, 96, 335, 48),
                        "Click OK to install the older firmware anyway, or Cancel to keep the "
                        "present one.")}),
        Screen(5, {Heading("New firmware is available"),
                   Text(QRect(kMargin, 58, 335, 15), "A newer firmware for your mouse is ready.",
                        kLine),
                   Before(5, kMouseVersion, "Updating it from"),
                   After(5, kMouseVersion, "to the version", FieldRect(5, kFileVersion).x),
                   After(5, kFileVersion, "takes a minute.", right),
                   Body(QRect(kMargin, 96, 335, 48),
                        "Keep the mouse connected while the update runs. Click OK to start.")}),
        Screen(6, {Heading("The update did not finish"),
                   Body(QRect(kMargin, 60, 335, 80),
                        "The update ran into a problem. Reconnect the mouse and run the updater "
                        "again; the mouse waits in update mode until it has working firmware.")}),
        Screen(7, {Heading("Update completed"),
                   Body(QRect(kMargin, 60, 335, 80),
                        "The new firmware has been written. The mouse is restarting; please wait "
                        "a few seconds.")}),
        Screen(8, {Heading("Update complete"),
                   Body(QRect(kMargin, 60, 335, 80), "The firmware update is complete.")}),
        Screen(9, {Heading("The mouse was updated"),
                   Before(9, kMouseVersion, "Its firmware is now version"),
                   Body(QRect(kMargin, 96, 290, 48), "Click OK to close the updater.")}),
        Screen(10, {Heading("Updating the firmware"),
                    Body(QRect(kMargin, 58, 335, 44),
                         "Do not unplug the mouse or close this window until the update has "
                         "finished."),
                    Text(QRect(22, 128, 334, 16), "This takes about a minute.",
                         {11, false, palette::kTextDim})}),
        Screen(11, {Heading("Please exit VARNE QZ Software"),
                    Body(QRect(kMargin, 60, 335, 80),
                         "The configuration program is running. Exit it from its tray icon, then "
                         "start the updater again.")}),
    };
}

}  // namespace varneqz::skingen
