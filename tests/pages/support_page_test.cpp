// SPDX-License-Identifier: GPL-2.0-or-later
// The support page: its four links and the two version labels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "pages/csupport_dlg.h"
#include "pages/support_links.h"
#include "skin/vex_static.h"
#include "tests/pages/fake_page_host.h"
#include "tests/support/temp_folder.h"

namespace varneqz::test {
namespace {

using namespace support_page;

// The cast is unchecked, so id has to name a CVexStatic label; another kind of control would be
// undefined behaviour.
std::u16string labelText(CSupportDlg& page, int id) {
    return static_cast<CVexStatic*>(page.control(id))->CurrentText();
}

TEST(SupportPage, ShowsTheFirmwareVersionTheMouseReports) {
    struct Case {
        const char* name;
        std::uint16_t version;
        std::function<void(VirtualMouse&)> arrange;
        std::u16string shown;
    };
    // The version is shown as hundredths with at least two decimals: 272 gives 2.72 and 5 gives
    // 0.05. The unplugged row still carries version 122, so its dashes can only come from the
    // missing mouse. A refused query reads 0.00, which keeps it apart from no mouse at all.
    const Case cases[] = {
        {"no mouse", 122, [](VirtualMouse& mouse) { mouse.unplug(); }, u"-.--"},
        {"version 272", 272, [](VirtualMouse&) {}, u"2.72"},
        {"version 5", 5, [](VirtualMouse&) {}, u"0.05"},
        {"query refused", 272,
         [](VirtualMouse& mouse) { mouse.refuseSends(HidError::kAccessDenied, 10); }, u"0.00"},
    };
    // The label never follows the locale's decimal comma.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The old name was copied into a string first because this call may overwrite the buffer
    // setlocale returned.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        MouseState state;
        state.firmwareVersion = c.version;
        FakePageHost host(state);
        // Arranged before the page is built, so the page meets the mouse in this state from the
        // start.
        c.arrange(host.mouse);
        CSupportDlg page(host, nullptr);
        page.Initialise();
        page.show();
        // Initialise and show leave the label empty; the text arrives only with showMouseVersion.
        EXPECT_EQ(labelText(page, kFirmwareVersion), u"") << c.name;
        page.showMouseVersion();
        EXPECT_EQ(labelText(page, kFirmwareVersion), c.shown) << c.name;
        EXPECT_EQ(labelText(page, kSoftwareVersion), u"1.22") << c.name;
    }
    // The locale belongs to the whole process, so tests that run later would inherit the German
    // one.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(SupportPage, TheWindowRewritesTheFirmwareVersion) {
    FakePageHost host;
    CSupportDlg page(host, nullptr);
    page.Initialise();
    // Called through the base class, the way a caller that knows only FirmwareDisplay would set
    // the text.
    FirmwareDisplay& display = page;
    display.setFirmwareText(u"-.--");
    EXPECT_EQ(labelText(page, kFirmwareVersion), u"-.--");
}

constexpr SupportLink kLinks[] = {SupportLink::kFaq, SupportLink::kSupportHome,
                                  SupportLink::kMakerHome, SupportLink::kDownloads};

TEST(SupportPage, EachButtonOpensItsAddress) {
    FakePageHost host;
    CSupportDlg page(host, nullptr);
    page.Initialise();
    page.show();
    // The first button is clicked again at the end to show that a link can be opened more than
    // once.
    for (int id : {kFaq, kOnlineSupport, kCheckUpdates, kCheckFirmware, kFaq}) {
        QTest::mouseClick(page.control(id), Qt::LeftButton);
    }
    std::vector<std::string> expected;
    // Same order as the clicks above: kOnlineSupport pairs with kSupportHome, kCheckUpdates with
    // kMakerHome and kCheckFirmware with kDownloads.
    for (const SupportLink link :
         {SupportLink::kFaq, SupportLink::kSupportHome, SupportLink::kMakerHome,
          SupportLink::kDownloads, SupportLink::kFaq}) {
        expected.push_back(
            SupportAddress(link, QCoreApplication::applicationDirPath().toStdU16String()));
    }
    // Comparing the whole list also catches a click that opened nothing, opened twice or came out
    // of order.
    EXPECT_EQ(host.openedLinks.opened, expected);
    if (const char* folder = std::getenv("VARNEQZ_SCREENSHOT_DIR")) {
        page.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/support_page.png"));
    }
}

// The file and the heading an address names, when it names a section of a local page.
struct LocalSection {
    std::filesystem::path file;
    std::string anchor;
};
std::optional<LocalSection> localSection(const std::string& address) {
    const std::size_t hash = address.find('#');
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (address.rfind("file://", 0) != 0 || hash == std::string::npos) {
        return std::nullopt;
    }
    return LocalSection{address.substr(7, hash - 7), address.substr(hash + 1)};
}

// A file that cannot be opened yields an empty string, so the searches in the tests below fail
// instead of passing unnoticed.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Unless a packager set the maker's addresses, each opens a section of the help page beside
// the program in the build tree, and that page and section are there.
TEST(SupportPage, DefaultAddressesNameSectionsOfTheHelpPageThatIsThere) {
    for (const SupportLink link : kLinks) {
        const std::optional<LocalSection> section =
            localSection(SupportAddress(link, VARNEQZ_PROGRAM_FOLDER));
        if (!section) {
            continue;
        }
        EXPECT_EQ(section->file, std::filesystem::path(VARNEQZ_PROGRAM_FOLDER) / "help.html");
        const std::string help = contentOf(section->file);
        EXPECT_NE(help.find("id=\"" + section->anchor + "\""), std::string::npos)
            << section->anchor;
    }
    // Read again outside the loop, so the tools are looked for even when every link was skipped.
    const std::string help = contentOf(std::filesystem::path(VARNEQZ_PROGRAM_FOLDER) / "help.html");
    for (const char* tool : {"varne40-updater", "varneqz-cli flash"}) {
        EXPECT_NE(help.find(tool), std::string::npos) << tool;
    }
}

// An installed program finds the page under its own prefix, whichever prefix that is, and
// the build's own install folder only when nothing is there.
TEST(SupportPage, AnInstalledProgramFindsTheHelpPageUnderItsPrefix) {
    TempFolder prefix;
    const std::filesystem::path docs = prefix.path() / "usr/share/doc/varneqz";
    std::filesystem::create_directories(docs);
    std::filesystem::create_directories(prefix.path() / "usr/bin");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before HelpPage looks for it.
    std::ofstream(docs / "help.html") << "<h2 id=\"questions\">";

    EXPECT_EQ(HelpPage(prefix.path() / "usr/bin"), docs / "help.html");
    // Nothing was put under opt/share, so a program in opt/bin must not pick up the page that
    // belongs to usr.
    EXPECT_NE(HelpPage(prefix.path() / "opt/bin"), docs / "help.html");
}

}  // namespace
}  // namespace varneqz::test
