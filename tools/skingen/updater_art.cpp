#include "skin/layouts/window_layouts.h"
#include "tools/skingen/window_art.h"

namespace varneqz::skingen {

namespace {

const TextStyle kBody{12, false, palette::kText};
// Lines that hold a version field use the size the updater writes the versions in.
const TextStyle kLine{11, false, palette::kText};
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

Decoration Heading(const QString& text, int top = 34) {
    return Text(QRect(20, top, 335, 20), text, {14, true, palette::kTextBright});
}

Decoration Body(QRect box, const QString& text) {
    return Paragraph(box, text, kBody);
}

WindowArt Screen(int number, std::vector<Decoration> decorations) {
    WindowArt art;
    art.layout = UpdaterScreenLayout(number);
    art.frame = Frame::Dialog;
    art.title = "VARNE40 Firmware Updater";
    art.decorations = std::move(decorations);
    for (const ControlLayout& control : art.layout->controls) {
        switch (control.id) {
            case 1001:
                art.controls.push_back({control.id, Look::PushButton, "OK"});
                break;
            case 1002:
                art.controls.push_back({control.id, Look::PushButton, "Cancel"});
                break;
            case 1003:
                art.controls.push_back({control.id, Look::CloseMark});
                break;
            case 1000:
                art.controls.push_back({control.id, Look::ProgressBar});
                break;
            default:
                // The version fields: the updater writes white text on the background.
                art.controls.push_back({control.id, Look::Transparent});
                break;
        }
    }
    return art;
}

}  // namespace

std::vector<WindowArt> UpdaterArt() {
    return {
        Screen(1, {Heading("The firmware file cannot be used"),
                   Body(QRect(20, 60, 335, 80),
                        "The firmware file named in config.ini is missing or damaged. Put a valid "
                        "firmware file next to the updater and start it again.")}),
        Screen(2, {Heading("No VARNE QZ mouse found"),
                   Body(QRect(20, 60, 335, 80),
                        "Connect the mouse to a USB port of this computer and start the updater "
                        "again.")}),
        Screen(3, {Heading("The firmware is up to date"),
                   Text(QRect(20, 60, 224, 14), "Your mouse already has firmware", kLine, kRight),
                   Body(QRect(20, 84, 335, 56),
                        "This file holds the same version, so there is nothing to update.")}),
        Screen(4, {Heading("This firmware is older"),
                   Text(QRect(20, 61, 259, 14), "The mouse has firmware version", kLine, kRight),
                   Text(QRect(20, 76, 249, 14), "This file holds the older version", kLine, kRight),
                   Body(QRect(20, 96, 335, 48),
                        "Click OK to install the older firmware anyway, or Cancel to keep the "
                        "present one.")}),
        Screen(5, {Heading("New firmware is available"),
                   Text(QRect(20, 58, 335, 15), "A newer firmware for your mouse is ready.", kLine),
                   Text(QRect(20, 76, 89, 14), "Update from", kLine, kRight),
                   Text(QRect(142, 76, 76, 14), "to version", kLine, Qt::AlignCenter),
                   Text(QRect(248, 76, 60, 14), "now?", kLine),
                   Body(QRect(20, 96, 335, 48),
                        "Keep the mouse connected while the update runs. Click OK to start.")}),
        Screen(6, {Heading("The update did not finish"),
                   Body(QRect(20, 60, 335, 80),
                        "The update ran into a problem. Reconnect the mouse and run the updater "
                        "again; the mouse waits in update mode until it has working firmware.")}),
        Screen(7, {Heading("Update completed"),
                   Body(QRect(20, 60, 335, 80),
                        "The new firmware has been written. The mouse is restarting; please wait "
                        "a few seconds.")}),
        Screen(8, {Heading("Update complete"),
                   Body(QRect(20, 60, 335, 80), "The firmware update is complete.")}),
        Screen(9, {Heading("The update was successful"),
                   Text(QRect(20, 76, 147, 14), "Your mouse now runs", kLine, kRight),
                   Body(QRect(20, 96, 290, 48), "Click OK to close the updater.")}),
        Screen(10, {Heading("Updating the firmware"),
                    Body(QRect(20, 58, 335, 44),
                         "Do not unplug the mouse or close this window until the update has "
                         "finished."),
                    Text(QRect(22, 128, 334, 16), "This takes about a minute.",
                         {11, false, palette::kTextDim})}),
        Screen(11, {Heading("Please exit VARNE QZ Software"),
                    Body(QRect(20, 60, 335, 80),
                         "The configuration program is running. Exit it from its tray icon, then "
                         "start the updater again.")}),
    };
}

}  // namespace varneqz::skingen
