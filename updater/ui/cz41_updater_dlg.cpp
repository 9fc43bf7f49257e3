#include "updater/ui/cz41_updater_dlg.h"

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QThread>

#include "skin/layouts/skin_pictures.h"
#include "skin/layouts/window_layouts.h"
#include "skin/skin_font.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"

namespace varneqz {

namespace {

constexpr char16_t kUpdaterVersion[] = u"V1.09";
constexpr char kNoticeTitle[] = "VARNE QZ Firmware Updater Software";
constexpr char kNoticeText[] =
    "VARNE QZ Firmware Updater Software is trying to find the bootloader device, this may take "
    "several minutes";
constexpr int kProgressMaximum = 100;

// "NeoSans-Light" 11. Where that face is missing the free fallback face stands in at the same
// height: the fields are 11 pixels high and 24 to 38 wide, and a 15-pixel face would cut the
// versions short.
QFont versionFont() {
    return SkinFont(QString::fromLatin1(kUpdaterFace), 11);
}

}  // namespace

CZ41UpdaterDlg::CZ41UpdaterDlg(const UpdaterWindowSetup& setup, QWidget* parent)
    : CVexImageDialog(parent),
      programFolder_(setup.programFolder),
      skinFolder_(setup.skinFolder),
      configurationProgramRunning_(setup.configurationProgramRunning),
      clock_(setup.clock),
      device_(setup.backend, clock_),
      flow_(device_, clock_, *this, setup.log),
      progress_(this),
      ok_(this, kOkId),
      cancel_(this, kCancelId),
      close_(this, kCloseId),
      softVersion_(this, kSoftVersionId),
      mouseVersion_(this, kMouseVersionId),
      fileVersion_(this, kFileVersionId) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("VARNE40 Updater"));
    progress_.setRange(0, kProgressMaximum);
    for (CVexButton* button : {&ok_, &cancel_, &close_}) {
        button->setSelectedTextColour(CVexButton::kUpdaterSelectedTextColour);
    }
    connect(&ok_, &SkinButton::clicked, this, &CZ41UpdaterDlg::okClicked);
    connect(&cancel_, &SkinButton::clicked, this, &CZ41UpdaterDlg::reject);
    connect(&close_, &SkinButton::clicked, this, &CZ41UpdaterDlg::reject);
}

CZ41UpdaterDlg::~CZ41UpdaterDlg() {
    stopWorker();
    device_.closeDevice();
}

void CZ41UpdaterDlg::initialise() {
    for (int id : {kMouseVersionId, kFileVersionId, kProgressId, kCloseId, kCancelId, kOkId}) {
        control(id)->hide();
    }
    if (configurationProgramRunning_ && configurationProgramRunning_()) {
        showScreen(UpdaterScreen::kPleaseExit);
    } else if (flow_.runCheck(programFolder_ / "config.ini") == CheckOutcome::kTransferOnly) {
        startWorker(false);
    }
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
}

void CZ41UpdaterDlg::showScreen(UpdaterScreen screen) {
    onWindowThread([this, screen] { placeScreen(static_cast<int>(screen)); });
}

void CZ41UpdaterDlg::setUpdateState(UpdateState state) {
    onWindowThread([this, state] { updateState_ = state; });
}

void CZ41UpdaterDlg::setProgress(int position) {
    onWindowThread([this, position] { progress_.setValue(position); });
}

void CZ41UpdaterDlg::setMouseVersionText(const std::u16string& text) {
    onWindowThread([this, text] {
        mouseVersionText_ = text;
        mouseVersion_.SetText(text);
    });
}

void CZ41UpdaterDlg::setFileVersionText(const std::u16string& text) {
    onWindowThread([this, text] {
        fileVersionText_ = text;
        fileVersion_.SetText(text);
    });
}

void CZ41UpdaterDlg::noticeBootloaderSearch() {
    QMessageBox notice(QMessageBox::NoIcon, QString::fromLatin1(kNoticeTitle),
                       QString::fromLatin1(kNoticeText), QMessageBox::Ok);
    notice.exec();
}

QWidget* CZ41UpdaterDlg::control(int id) {
    switch (id) {
        case kProgressId:
            return &progress_;
        case kOkId:
            return &ok_;
        case kCancelId:
            return &cancel_;
        case kCloseId:
            return &close_;
        case kSoftVersionId:
            return &softVersion_;
        case kMouseVersionId:
            return &mouseVersion_;
        case kFileVersionId:
            return &fileVersion_;
        default:
            return nullptr;
    }
}

void CZ41UpdaterDlg::reject() {
    if (transferRunning()) {
        return;
    }
    stopWorker();
    device_.closeDevice();
    CVexImageDialog::reject();
}

void CZ41UpdaterDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            reject();
            return;
        default:
            CVexImageDialog::keyPressEvent(event);
    }
}

void CZ41UpdaterDlg::placeScreen(int screen) {
    loadPictures();
    const WindowLayout& layout = *UpdaterScreenLayout(screen);
    const QImage& normal = picture(layout.pictures.files[kStateNormal]);
    const QImage& hover = picture(layout.pictures.files[kStateOver]);
    SetBackgroundPicture(normal);
    for (int id : {kProgressId, kOkId, kCancelId, kCloseId, kSoftVersionId, kMouseVersionId,
                   kFileVersionId}) {
        const ControlLayout* placed = layout.find(id);
        QWidget* widget = control(id);
        if (placed == nullptr) {
            widget->hide();
            continue;
        }
        const Rect& cut = placed->rect;
        widget->setGeometry(toQRect(cut));
        switch (placed->kind) {
            case ControlKind::Button:
                static_cast<CVexButton*>(widget)->SetPictures(
                    CutPicture(normal, cut), CutPicture(hover, cut), CutPicture(normal, cut), {});
                break;
            case ControlKind::Progress:
                progress_.setBackgroundImage(CutPicture(normal, cut));
                progress_.setFillImage(CutPicture(hover, cut));
                break;
            default: {
                auto* field = static_cast<CVexStatic*>(widget);
                field->SetBackgroundPicture(CutPicture(normal, cut));
                field->SetTextFont(versionFont());
                field->SetText(fieldText(id));
                break;
            }
        }
        widget->show();
    }
    currentScreen_ = screen;
    emit screenShown(screen);
}

const QImage& CZ41UpdaterDlg::picture(std::u16string_view file) {
    static const QImage kMissing;
    const auto found = pictures_.find(file);
    return found == pictures_.end() ? kMissing : found->second;
}

void CZ41UpdaterDlg::loadPictures() {
    if (picturesLoaded_) {
        return;
    }
    const QDir folder(skinFolder_);
    for (const SkinPictureFile& file : UpdaterSkinPictures()) {
        pictures_.emplace(
            std::u16string(file.name),
            LoadPicture(folder.filePath(QString::fromStdU16String(std::u16string(file.name)))));
    }
    picturesLoaded_ = true;
}

std::u16string CZ41UpdaterDlg::fieldText(int id) const {
    switch (id) {
        case kSoftVersionId:
            return kUpdaterVersion;
        case kMouseVersionId:
            return mouseVersionText_;
        default:
            return fileVersionText_;
    }
}

void CZ41UpdaterDlg::okClicked() {
    if (offersUpdate(updateState_)) {
        showScreen(UpdaterScreen::kFirmwareUpdate);
        startWorker(true);
        return;
    }
    reject();
}

void CZ41UpdaterDlg::startWorker(bool fullUpdate) {
    worker_ = std::thread([this, fullUpdate] {
        if (fullUpdate) {
            flow_.runFullUpdate();
        } else {
            flow_.runTransferOnly();
        }
    });
}

void CZ41UpdaterDlg::stopWorker() {
    if (worker_.joinable()) {
        clock_.cancel();
        worker_.join();
    }
}

void CZ41UpdaterDlg::onWindowThread(std::function<void()> apply) {
    if (QThread::currentThread() == thread()) {
        apply();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
}

}  // namespace varneqz
