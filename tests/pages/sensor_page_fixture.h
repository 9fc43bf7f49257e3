// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "pages/csensor_dlg.h"
#include "skin/layouts/control_ids.h"
#include "skin/layouts/window_layouts.h"
#include "tests/pages/fake_page_host.h"

namespace varneqz::test {

// A whole picture of the build's skin, as the page cuts from it.
inline QImage skinFile(std::u16string_view name) {
    return QImage(QStringLiteral(VARNEQZ_SKINS) + u'/' +
                  QString::fromStdU16String(std::u16string(name)))
        .convertToFormat(QImage::Format_RGB32);
}

// What a widget shows on screen.
inline QImage shown(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The sensor page as the window makes it, shown, over the virtual mouse.
struct SensorPage {
    explicit SensorPage(MouseState state = {}) : host(std::move(state)) {
        page.Initialise();
        page.show();
    }

    template <typename Control>
    Control& as(int id) {
        auto* control = dynamic_cast<Control*>(page.control(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    CVexSliderCtrl3D& slider(int id) { return as<CVexSliderCtrl3D>(id); }
    std::u16string labelText(int id) { return as<CVexStatic>(id).CurrentText(); }
    bool checked(int id) { return as<CVexCheckBox>(id).checked(); }
    std::u16string comboCaption(int id) { return as<CRLMComboButton>(id).caption(); }
    int meterLevel() { return as<CVexProgressCtrl>(sensor_page::kQualityMeter).value(); }
    QLineEdit& angleField() { return as<CRLMNUMEdit>(sensor_page::kAngleValue); }
    void click(int id) { QTest::mouseClick(page.control(id), Qt::LeftButton); }

    // X and Y set separately: the X labels show, and the panels and labels take the
    // separate look cut from the down picture; else the shared one from the normal picture.
    void expectColumnsLook(bool separate) {
        using namespace sensor_page;
        const QImage look = skinFile(separate ? u"Sensor_Down.bmp" : u"Sensor_Normal.bmp");
        for (const int id : {kColumnPanel1, kColumnPanel2, kColumnPanel3}) {
            QWidget& panel = *page.control(id);
            EXPECT_EQ(shown(panel), look.copy(panel.geometry())) << id << " " << separate;
        }
        for (const int id :
             {kStep1XLabel, kStep2XLabel, kStep3XLabel, kStep1YLabel, kStep2YLabel, kStep3YLabel}) {
            QWidget& label = *page.control(id);
            const bool xLabel = id == kStep1XLabel || id == kStep2XLabel || id == kStep3XLabel;
            EXPECT_EQ(label.isVisible(), separate || !xLabel) << id << " " << separate;
            if (label.isVisible()) {
                // Left of the centred number.
                const QPoint probe(2, label.height() / 2);
                EXPECT_EQ(shown(label).pixel(probe), look.pixel(label.pos() + probe))
                    << id << " " << separate;
            }
        }
    }

    FakePageHost host;
    CSensorDlg page{host, nullptr};
};

}  // namespace varneqz::test
