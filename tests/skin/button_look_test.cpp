// SPDX-License-Identifier: GPL-2.0-or-later
#include "skin/button_look.h"

#include <gtest/gtest.h>

namespace varneqz {
namespace {

// Checks the functions that turn a button's flags and state into a picture or a colour, and the
// one that compares two tick counts to tell whether a menu has just closed. No widget takes part:
// Look builds a ButtonLook and the test hands it straight to the function. Each table row changes
// just the fields that make one rule win, so the tables together spell out the order of the rules.
constexpr std::array<bool, 4> kAll{true, true, true, true};

// The flags in has run normal, over, down, disable, so {true, true, false, true} is a button
// without a down picture. selectionOutlastsDisable is not among the arguments; a test that needs
// it sets it afterwards.
ButtonLook Look(bool enabled, bool selected, int state, std::array<bool, 4> has = kAll) {
    return {enabled, selected, state, has};
}

TEST(ChooseButtonPicture, FirstRuleThatAppliesWins) {
    // Disabled comes first, then selected, then the state. A missing disable picture, or a missing
    // down picture on a selected button, passes the choice on to the next rule; a missing picture
    // for the state itself ends in None.
    const struct {
        ButtonLook look;
        ButtonPicture expected;
    } cases[] = {
        {Look(false, true, kButtonDown), ButtonPicture::Disable},
        // Disabled without a disable picture: the state decides.
        {Look(false, false, kButtonNormal, {true, true, true, false}), ButtonPicture::Normal},
        {Look(true, true, kButtonOver), ButtonPicture::Down},
        {Look(true, true, kButtonNormal), ButtonPicture::Down},
        {Look(true, true, kButtonOver, {true, true, false, true}), ButtonPicture::Over},
        {Look(true, false, kButtonDown), ButtonPicture::Down},
        {Look(true, false, kButtonDown, {true, true, false, true}), ButtonPicture::None},
        {Look(true, false, kButtonNormal), ButtonPicture::Normal},
        {Look(true, false, kButtonNormal, {false, true, true, true}), ButtonPicture::None},
        {Look(true, false, kButtonOver), ButtonPicture::Over},
        // No over picture: nothing, not the normal picture.
        {Look(true, false, kButtonOver, {true, false, true, true}), ButtonPicture::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseButtonPicture(c.look), c.expected)
            << "enabled " << c.look.enabled << " selected " << c.look.selected << " state "
            << c.look.state;
    }
}

// A button standing for the current choice (a disabled current profile) keeps its selected
// look; a check box shows that it is disabled.
TEST(ChooseButtonPicture, SelectionOutlastsDisableOnlyWhereTheControlSaysSo) {
    const struct {
        const char* name;
        bool selected;
        bool selectionOutlastsDisable;
        std::array<bool, 4> has;
        ButtonPicture expected;
    } cases[] = {
        {"selected button", true, true, kAll, ButtonPicture::Down},
        {"unselected button", false, true, kAll, ButtonPicture::Disable},
        {"selected button without down",
         true,
         true,
         {true, true, false, true},
         ButtonPicture::Disable},
        {"checked box", true, false, kAll, ButtonPicture::Disable},
    };
    for (const auto& c : cases) {
        // The state stays normal in every row, so a Down result can come from the selection alone.
        ButtonLook look = Look(false, c.selected, kButtonNormal, c.has);
        look.selectionOutlastsDisable = c.selectionOutlastsDisable;
        EXPECT_EQ(ChooseButtonPicture(look), c.expected) << c.name;
    }
}

TEST(ButtonTextColour, DisabledThenSelectedThenHover) {
    constexpr Argb normal = 0xFFD2D2D2;
    constexpr Argb selected = 0xFF4D82C3;
    // This look meets all three conditions at once, and the grey for disabled wins. The lines
    // below drop one condition at a time; a pressed button gets no colour of its own.
    EXPECT_EQ(ButtonTextColour(Look(false, true, kButtonOver), normal, selected), 0xFF787878u);
    EXPECT_EQ(ButtonTextColour(Look(true, true, kButtonOver), normal, selected), selected);
    EXPECT_EQ(ButtonTextColour(Look(true, false, kButtonOver), normal, selected), 0xFFFFFFFFu);
    EXPECT_EQ(ButtonTextColour(Look(true, false, kButtonDown), normal, selected), normal);
    EXPECT_EQ(ButtonTextColour(Look(true, false, kButtonNormal), normal, selected), normal);
}

TEST(ComboCaptionColour, HoverColourWhileSelectedOrHovered) {
    constexpr Argb normal = 0xFFFFFFFF;
    constexpr Argb hover = 0xFF4D82C3;
    EXPECT_EQ(ComboCaptionColour(Look(true, true, kButtonNormal), normal, hover), hover);
    EXPECT_EQ(ComboCaptionColour(Look(true, false, kButtonOver), normal, hover), hover);
    EXPECT_EQ(ComboCaptionColour(Look(true, false, kButtonDown), normal, hover), normal);
    EXPECT_EQ(ComboCaptionColour(Look(false, false, kButtonNormal), normal, hover), normal);
}

TEST(MenuJustClosed, LessThan200MsSinceTheMenuWasSeenOpen) {
    // The limit itself is outside: 1199 - 1000 = 199 counts as just closed, 200 does not. In the
    // wrapped case 5 - 0xFFFFFFF0 is 21 in 32-bit unsigned arithmetic.
    EXPECT_TRUE(MenuJustClosed(1000, 900));
    EXPECT_TRUE(MenuJustClosed(1199, 1000));
    EXPECT_FALSE(MenuJustClosed(1200, 1000));
    EXPECT_FALSE(MenuJustClosed(5000, 1000));
    // The tick count wraps at 2^32.
    EXPECT_TRUE(MenuJustClosed(5, 0xFFFFFFF0u));
}

}  // namespace
}  // namespace varneqz
