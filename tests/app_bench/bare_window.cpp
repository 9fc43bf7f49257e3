// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick of the start-up benchmark: a plain Qt window of 60 stock widgets, the least a
// Qt program of this size does before its first window shows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    auto* grid = new QGridLayout(&window);
    constexpr int kColumns = 6;
    for (int i = 0; i < 60; ++i) {
        QWidget* widget = nullptr;
        switch (i % 5) {
            case 0:
                widget = new QPushButton(QStringLiteral("Button %1").arg(i));
                break;
            case 1:
                widget = new QLabel(QStringLiteral("Label %1").arg(i));
                break;
            case 2:
                widget = new QCheckBox(QStringLiteral("Check %1").arg(i));
                break;
            case 3:
                widget = new QSlider(Qt::Horizontal);
                break;
            default: {
                auto* combo = new QComboBox;
                combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
                widget = combo;
                break;
            }
        }
        grid->addWidget(widget, i / kColumns, i % kColumns);
    }
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
