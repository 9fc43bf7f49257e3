// The support page: its four links and the two version labels.
#include <gtest/gtest.h>

#include <QTest>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "pages/csupport_dlg.h"
#include "pages/support_links.h"
#include "skin/vex_static.h"
#include "tests/pages/fake_page_host.h"

namespace varneqz::test {
namespace {

using namespace support_page;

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
    const Case cases[] = {
        {"no mouse", 122, [](VirtualMouse& mouse) { mouse.unplug(); }, u"-.--"},
        {"version 272", 272, [](VirtualMouse&) {}, u"2.72"},
        {"version 5", 5, [](VirtualMouse&) {}, u"0.05"},
        {"query refused", 272,
         [](VirtualMouse& mouse) { mouse.refuseSends(HidError::kAccessDenied, 10); }, u"0.00"},
    };
    // The label never follows the locale's decimal comma.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        MouseState state;
        state.firmwareVersion = c.version;
        FakePageHost host(state);
        c.arrange(host.mouse);
        CSupportDlg page(host, nullptr);
        page.Initialise();
        page.show();
        EXPECT_EQ(labelText(page, kFirmwareVersion), u"") << c.name;
        page.showMouseVersion();
        EXPECT_EQ(labelText(page, kFirmwareVersion), c.shown) << c.name;
        EXPECT_EQ(labelText(page, kSoftwareVersion), u"1.22") << c.name;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(SupportPage, TheWindowRewritesTheFirmwareVersion) {
    FakePageHost host;
    CSupportDlg page(host, nullptr);
    page.Initialise();
    FirmwareDisplay& display = page;
    display.setFirmwareText(u"-.--");
    EXPECT_EQ(labelText(page, kFirmwareVersion), u"-.--");
}

TEST(SupportPage, EachButtonOpensItsAddress) {
    FakePageHost host;
    CSupportDlg page(host, nullptr);
    page.Initialise();
    page.show();
    for (int id : {kFaq, kOnlineSupport, kCheckUpdates, kCheckFirmware, kFaq}) {
        QTest::mouseClick(page.control(id), Qt::LeftButton);
    }
    EXPECT_EQ(host.openedLinks.opened,
              (std::vector<std::string>{kFaqUrl, kSupportHomeUrl, kMakerHomeUrl, kDownloadsUrl,
                                        kFaqUrl}));
    if (const char* folder = std::getenv("VARNEQZ_SCREENSHOT_DIR")) {
        page.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/support_page.png"));
    }
}

// Unless a packager set the maker's addresses, each opens a section of the installed help
// page, which has to be there.
TEST(SupportPage, DefaultAddressesNameSectionsOfTheHelpPage) {
    std::ifstream file(VARNEQZ_HELP_SOURCE);
    ASSERT_TRUE(file) << VARNEQZ_HELP_SOURCE;
    std::stringstream help;
    help << file.rdbuf();
    for (const std::string address : {kFaqUrl, kSupportHomeUrl, kMakerHomeUrl, kDownloadsUrl}) {
        const std::size_t hash = address.find('#');
        if (address.rfind("file://", 0) != 0 || hash == std::string::npos) {
            continue;
        }
        EXPECT_NE(address.find("/share/doc/varneqz/help.html#"), std::string::npos) << address;
        const std::string anchor = "id=\"" + address.substr(hash + 1) + "\"";
        EXPECT_NE(help.str().find(anchor), std::string::npos) << address;
    }
    for (const char* tool : {"varne40-updater", "varneqz-cli flash"}) {
        EXPECT_NE(help.str().find(tool), std::string::npos) << tool;
    }
}

}  // namespace
}  // namespace varneqz::test
