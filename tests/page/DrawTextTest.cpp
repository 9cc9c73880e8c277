/*
 * Tests of the page's text object through its public calls: a new text's defaults, its archive
 * bytes and how loading reads them back, face-name encoding, the height scale, fitting the
 * rectangle to the text, drawing with colour and effects, the one-shot print height override, and
 * copies. Each test builds its text with Sample, draws or measures on a CCanvas, and reads the
 * pixels back by colour with Centre, InkBounds or CountOther. The fixture makes the GUI
 * application and the string 299 available before any text exists, since a text built without its
 * own text shows that string.
 */
#include "page/DrawText.h"

#include "platform/base/Archive.h"
#include "platform/gdi/DcTextInk.h"
#include "tests/page/PageTestSupport.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FakeAppServices.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr COLORREF kShadowGrey = 0x999999;
constexpr COLORREF kReliefGrey = 0xC0C0C0;

class DrawTextTest : public testing::Test {
protected:
    DrawTextTest() {
        EnsureGuiApplication();
        // A text built without text shows this string, as the first test checks.
        m_app.SetString(299, "Ihr Text");
    }

    // A text at (10, 10) in a font of height -8 (about 27 pixels at scale 1).
    static std::unique_ptr<CDrawText> Sample(const char* text, int effect = kTextPlain) {
        // A 1 x 1 rectangle at the corner; FitToText grows it to the text.
        auto object = std::make_unique<CDrawText>(CRect(10, 10, 11, 11), text);
        LOGFONT font = object->GetLogFont();
        font.lfHeight = -8;
        object->SetLogFont(font);
        object->SetEffect(effect);
        return object;
    }

    FakeAppServices m_app;
};

// The mean position of the pixels of exactly that colour; (-1, -1) when there are none.
CPoint Centre(const CCanvas& canvas, COLORREF colour) {
    // The sums are long long because a 400 x 200 canvas can hold many matching pixels.
    long long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < canvas.Image().height(); ++y)
        for (int x = 0; x < canvas.Image().width(); ++x)
            if (canvas.Pixel(x, y) == colour)
                sx += x, sy += y, ++n;
    // The mean is kept in hundredths of a pixel: matching pixels at x = 2 and x = 3 give 250, so a
    // shift of one pixel between a grey copy and the black text still shows.
    return n ? CPoint(static_cast<int>(sx * 100 / n), static_cast<int>(sy * 100 / n)) : CPoint(-1, -1);
}

TEST_F(DrawTextTest, NewTextsStartInArialAtMinusTwelveWithTheDefaultText) {
    // Built with only a rectangle, so the text, the effect -1 and the font all come from the
    // defaults.
    const CDrawText text(CRect(0, 0, 10, 10));
    EXPECT_EQ(text.GetText(), CString("Ihr Text"));
    EXPECT_EQ(text.GetEffect(), -1);
    EXPECT_STREQ(text.GetLogFont().lfFaceName, "Arial");
    EXPECT_EQ(text.GetLogFont().lfHeight, -12);
    EXPECT_EQ(text.GetLogFont().lfWidth, 0);
    // A text constructed with its own string starts plain rather than with -1.
    EXPECT_EQ(CDrawText(CRect(), "x").GetEffect(), kTextPlain);
    EXPECT_EQ(text.GetColor(), kBlack);
}

TEST_F(DrawTextTest, ArchiveHoldsTheFontAsSixtyBytesThenTextColourAndEffect) {
    auto text = Sample("Hallo", kTextRelief);
    text->SetColor(0x123456);
    // Set only to show that the override is not written: the loaded object reports 0.
    text->SetHeightOverride(-30);
    // The base class's bytes come first, so they are taken from the same object rather than
    // written out by hand.
    const Bytes common = StoredBytes([&](CArchive& ar) { text->CDrawObj::Serialize(ar); });
    const Bytes font = StoredLogFont(-8, FW_BOLD, 0x22, Bytes{'A', 'r', 'i', 'a', 'l'});
    const Bytes stored = StoredBytes([&](CArchive& ar) { text->Serialize(ar); });
    // After the font come the text as a one-byte length 5 and its characters, the colour, then
    // kTextRelief as the dword 3.
    EXPECT_EQ(stored, Joined({common, font, Bytes{5, 'H', 'a', 'l', 'l', 'o'}, Dword(0x123456), Dword(3)}));

    CDrawText loaded(CRect(), "alt");
    // A stale override of -5 before loading must be cleared to 0 by Serialize.
    loaded.SetHeightOverride(-5);
    LoadFromBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetText(), CString("Hallo"));
    EXPECT_EQ(loaded.GetColor(), 0x123456u);
    EXPECT_EQ(loaded.GetEffect(), kTextRelief);
    EXPECT_EQ(loaded.GetLogFont().lfHeight, -8);
    EXPECT_STREQ(loaded.GetLogFont().lfFaceName, "Arial");
    EXPECT_EQ(loaded.GetHeightOverride(), 0);
}

// Face names are stored as the Windows program keeps them: Windows-1252 where every character has a form
// there, else UTF-8; both read back as the name the fonts are looked up by.
TEST_F(DrawTextTest, FaceNamesAreStoredInWindows1252WhereTheyFitAndReadBackByName) {
    struct Case {
        const char* name;
        Bytes storedFace;
    };
    const Case cases[] = {
        {"Arial", {'A', 'r', 'i', 'a', 'l'}},
        {"B\xC3\xBC"
         "cherschrift",
         {'B', 0xFC, 'c', 'h', 'e', 'r', 's', 'c', 'h', 'r', 'i', 'f', 't'}},
        {"\xC5\x92uvre \xE2\x82\xAC", {0x8C, 'u', 'v', 'r', 'e', ' ', 0x80}},
        // No form in Windows-1252: UTF-8, which the Windows program cannot show anyway.
        {"\xD0\xA8rift", {0xD0, 0xA8, 'r', 'i', 'f', 't'}},
    };
    // Each case writes and reads a fresh text, so no case sees another's font.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Sample("x");
        LOGFONT font = text->GetLogFont();
        // Clearing the field first leaves nothing of the earlier name behind the new one.
        std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
        std::strcpy(font.lfFaceName, c.name);
        text->SetLogFont(font);
        const Bytes common = StoredBytes([&](CArchive& ar) { text->CDrawObj::Serialize(ar); });
        const Bytes stored = StoredBytes([&](CArchive& ar) { text->Serialize(ar); });
        // Colour 0 and kTextPlain because Sample sets no colour and the plain effect.
        EXPECT_EQ(stored, Joined({common, StoredLogFont(-8, FW_BOLD, 0x22, c.storedFace), Bytes{1, 'x'},
                                  Dword(0), Dword(kTextPlain)}));

        CDrawText loaded(CRect(), "alt");
        LoadFromBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
        // Both stored forms read back as the UTF-8 name they started from.
        EXPECT_STREQ(loaded.GetLogFont().lfFaceName, c.name);
    }
}

// A name of 31 Windows-1252 letters grows in UTF-8; it is cut at a whole character, never inside one.
TEST_F(DrawTextTest, ALongWindowsFaceNameIsCutAtAWholeCharacter) {
    // The object writes only the base part; the font part is built by hand with 31 bytes 0xFC, a
    // name the object itself does not produce.
    auto text = Sample("x");
    const Bytes common = StoredBytes([&](CArchive& ar) { text->CDrawObj::Serialize(ar); });
    const Bytes stored = Joined({common, StoredLogFont(-8, FW_BOLD, 0x22, Bytes(31, 0xFC)), Bytes{1, 'x'},
                                 Dword(0), Dword(kTextPlain)});
    CDrawText loaded(CRect(), "alt");
    LoadFromBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Each 0xFC becomes two UTF-8 bytes, 62 in all; the face field holds 31 bytes before its
    // terminator, so 15 characters (30 bytes) fit and the 16th, which would need bytes 31 and 32,
    // is dropped whole.
    std::string expected;
    for (int i = 0; i < 15; ++i)
        expected += "\xC3\xBC";
    EXPECT_EQ(std::string(loaded.GetLogFont().lfFaceName), expected);
}

TEST_F(DrawTextTest, HeightsScaleByThreePointThreeFiveAndZeroBecomesMinusOne) {
    // -12 x 3.35 = -40.2 gives -40; at half scale, -20.1 gives -20.
    EXPECT_EQ(CDrawText::ScaledHeight(-12, 1.0f), -40);
    EXPECT_EQ(CDrawText::ScaledHeight(-12, 0.5f), -20);
    // A zero height, or one that scales to under a pixel such as 1 x 3.35 x 0.01, comes out as -1
    // rather than 0.
    EXPECT_EQ(CDrawText::ScaledHeight(0, 1.0f), -1);
    EXPECT_EQ(CDrawText::ScaledHeight(1, 0.01f), -1);
}

TEST_F(DrawTextTest, EmptyTextMeasuresEmptyAndDrawsNothing) {
    auto text = Sample("");
    CCanvas canvas(100, 60);
    // With no characters the rectangle shrinks to its top-left corner.
    text->FitToText(&canvas.Dc(), 1.0f);
    EXPECT_EQ(text->GetPosition(), CRect(10, 10, 10, 10));
    text->Draw(&canvas.Dc(), 0, 0, 1.0f);
    // CountOther(kWhite) counts the pixels that are not white, so 0 means nothing was drawn.
    EXPECT_EQ(canvas.CountOther(kWhite), 0);
}

TEST_F(DrawTextTest, FitToTextFollowsTheLinesAndTheScale) {
    auto one = Sample("Wort");
    // Both CR LF and a lone LF end a line here, giving three lines.
    auto two = Sample("Wort\r\nWort\nlängeres Wort");
    CCanvas canvas(10, 10);
    one->FitToText(&canvas.Dc(), 1.0f);
    two->FitToText(&canvas.Dc(), 1.0f);
    const CRect a = one->GetPosition();
    const CRect b = two->GetPosition();
    EXPECT_GT(a.Width(), 20);
    EXPECT_EQ(b.Height(), 3 * a.Height()) << "three lines";
    EXPECT_GT(b.Width(), a.Width()) << "the widest line";
    // Fitting also records the new rectangle as the saved position.
    EXPECT_EQ(two->GetSavedPosition(), b);
    // At half scale the font is half as high, and the page size comes back the same.
    auto half = Sample("Wort");
    half->FitToText(&canvas.Dc(), 0.5f);
    // The tolerance of 4 allows for the rounding of the smaller font.
    EXPECT_NEAR(half->GetPosition().Height(), a.Height(), 4);
}

// Fitting and drawing share one measurement; a new text, font or scale is measured anew.
TEST_F(DrawTextTest, ANewTextFontOrScaleIsMeasuredAnew) {
    auto text = Sample("Wort");
    CCanvas canvas(400, 200);
    text->FitToText(&canvas.Dc(), 1.0f);
    const CRect first = text->GetPosition();
    // A changed text must drop the earlier measurement; a stale one would leave the width at one
    // word.
    text->SetText("Wort Wort");
    text->FitToText(&canvas.Dc(), 1.0f);
    EXPECT_GT(text->GetPosition().Width(), first.Width() + 10) << "the new text";
    // Draw uses the same measurement, so its ink spans the longer text too.
    text->Draw(&canvas.Dc(), 0, 0, 1.0f);
    EXPECT_GT(canvas.InkBounds(kWhite).Width(), first.Width() + 10) << "drawn in the new text's block";
    LOGFONT font = text->GetLogFont();
    font.lfHeight = -16;
    text->SetLogFont(font);
    text->FitToText(&canvas.Dc(), 1.0f);
    EXPECT_GT(text->GetPosition().Height(), first.Height() + 10) << "the new font";
    // At half scale the -16 font measures about twice the -8 font's full-scale height, so a new
    // scale is measured anew as well.
    text->FitToText(&canvas.Dc(), 0.5f);
    EXPECT_NEAR(text->GetPosition().Height(), 2 * first.Height(), 4) << "the new scale";
    font.lfHeight = -8;
    text->SetLogFont(font);
    // Restoring the font and the text must give back the first rectangle exactly.
    text->SetText("Wort");
    text->FitToText(&canvas.Dc(), 1.0f);
    EXPECT_EQ(text->GetPosition(), first) << "back to the first";
}

TEST_F(DrawTextTest, DrawPutsTheTextAtTheScaledCornerInItsColour) {
    auto text = Sample("Wort");
    text->SetColor(0x0000FF);
    CCanvas canvas(200, 80);
    // The corner is the offset plus the scaled position: 5 + 10 x 2 = 25 and 6 + 10 x 2 = 26. Ink
    // may start a little right of it, but before 35.
    text->Draw(&canvas.Dc(), 5, 6, 2.0f);
    const CRect ink = canvas.InkBounds(kWhite);
    EXPECT_GE(ink.left, 25);
    EXPECT_GE(ink.top, 26);
    EXPECT_LT(ink.left, 35);
    // Centre gives -1 when no pixel has exactly the text's colour, so a positive x shows ink drawn
    // in it.
    EXPECT_GT(Centre(canvas, 0x0000FF).x, 0) << "in its colour";
}

struct WholeLettersCase {
    const char* text;
    BYTE italic;
    LONG weight;
    int effect;
};

TEST_F(DrawTextTest, ItalicAndBoldLettersShowWholeInTheTextsBlock) {
    const WholeLettersCase cases[] = {
        {"Übermut", TRUE, FW_NORMAL, kTextPlain},
        {"Übermut", TRUE, FW_BOLD, kTextShadowLowerRight},
        {"ÄÖÜ gjpqy\r\nWolf", TRUE, FW_BOLD, kTextRelief},
        {"Hof\nÜbermut", FALSE, FW_BOLD, kTextPlain},
    };
    for (const WholeLettersCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto text = Sample(c.text, c.effect);
        LOGFONT font = text->GetLogFont();
        font.lfItalic = c.italic;
        font.lfWeight = c.weight;
        text->SetLogFont(font);
        CCanvas canvas(400, 200);
        // The sum of the pixels each ink reports as cut off by the text's block during the draw.
        int cut = 0;
        {
            // The watch sees each TextInk drawn while it exists; the inner block ends it before
            // the checks.
            const TextInkWatch watch([&](const TextInk& ink) { cut += ink.PixelsCut(); });
            text->Draw(&canvas.Dc(), 0, 0, 1.0f);
        }
        // No letter, slanted or bold, loses pixels at the block's edge, even with an effect's
        // offset copy.
        EXPECT_EQ(cut, 0);
        // Some ink must be drawn, so the zero cut count cannot come from drawing nothing.
        EXPECT_GT(canvas.CountOther(kWhite), 0);
    }
}

TEST_F(DrawTextTest, TheOverrideReplacesTheScaledHeightAndMeasuringForPrintUsesItUp) {
    auto text = Sample("Wort");
    CCanvas canvas(10, 10);
    CRect plain;
    text->CalcTextRect(&plain, &canvas.Dc(), 1.0f);
    text->SetHeightOverride(-60);
    CRect large;
    text->CalcTextRect(&large, &canvas.Dc(), 1.0f);
    EXPECT_GT(large.Height(), plain.Height() + 20);
    // The override serves one measurement and is then reset to 0.
    EXPECT_EQ(text->GetHeightOverride(), 0);
    CRect again;
    text->CalcTextRect(&again, &canvas.Dc(), 1.0f);
    // With the override used up, measuring again gives the plain rectangle.
    EXPECT_EQ(again, plain);
    EXPECT_EQ(plain.TopLeft(), CPoint(10, 10));
}

TEST_F(DrawTextTest, EachEffectDrawsItsGreyCopyInItsDirection) {
    struct EffectCase {
        const char* name;
        int effect;
        COLORREF grey;
        int direction; // +1 lower right, -1 upper left, 0 no copy
    };
    // Effect -1, plain and the unknown value 4 must draw no grey at all.
    const EffectCase cases[] = {
        {"None", -1, kShadowGrey, 0},
        {"Plain", kTextPlain, kShadowGrey, 0},
        {"Unknown", 4, kShadowGrey, 0},
        {"LowerRight", kTextShadowLowerRight, kShadowGrey, 1},
        {"UpperLeft", kTextShadowUpperLeft, kShadowGrey, -1},
        {"Relief", kTextRelief, kReliefGrey, 1},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = Sample("HHH", c.effect);
        CCanvas canvas(160, 80);
        text->Draw(&canvas.Dc(), 0, 0, 1.0f);
        const CPoint grey = Centre(canvas, c.grey);
        const CPoint black = Centre(canvas, kBlack);
        // The black text itself must be drawn before positions are compared.
        ASSERT_NE(black.x, -1);
        if (c.direction == 0) {
            EXPECT_EQ(grey.x, -1);
            continue;
        }
        ASSERT_NE(grey.x, -1);
        // Multiplying by the direction turns both the lower-right and the upper-left case into a
        // check for a positive offset on each axis.
        EXPECT_GT((grey.x - black.x) * c.direction, 0);
        EXPECT_GT((grey.y - black.y) * c.direction, 0);
    }
}

TEST_F(DrawTextTest, PrintFittingChoosesTheNearestNegativeHeight) {
    auto text = Sample("Wort");
    CCanvas canvas(10, 10);
    // Fitted first, so the print search gets a rectangle that matches the -8 font.
    text->FitToText(&canvas.Dc(), 1.0f);
    const CRect fitted = text->GetPosition();
    text->FitPrintFontHeight(&canvas.Dc(), 1.0f);
    EXPECT_LT(text->GetHeightOverride(), 0);
    // For that rectangle the nearest height is ScaledHeight(-8, 1.0f) = -27, give or take 1.
    EXPECT_NEAR(text->GetHeightOverride(), CDrawText::ScaledHeight(-8, 1.0f), 1);

    // A rectangle far too small drives the search to the smallest fonts, which stay negative.
    auto tiny = Sample("Wort");
    LOGFONT font = tiny->GetLogFont();
    font.lfHeight = -1;
    tiny->SetLogFont(font);
    tiny->SetPosition(CRect(0, 0, 1, 1));
    // Even when no height fits a 1 x 1 rectangle, the result must stay below zero.
    tiny->FitPrintFontHeight(&canvas.Dc(), 1.0f);
    EXPECT_LT(tiny->GetHeightOverride(), 0);
    // Choosing a print height leaves the fitted rectangle unchanged.
    EXPECT_EQ(fitted, text->GetPosition());
}

TEST_F(DrawTextTest, CopiesTakeTextFontColourAndEffect) {
    auto text = Sample("Kopie", kTextShadowUpperLeft);
    text->SetColor(0x00AA00);
    text->SetPenFlag(TRUE);
    // Clone drops this override while Duplicate keeps it, as the checks below show.
    text->SetHeightOverride(-17);
    std::unique_ptr<CDrawObj> clone(text->Clone());
    // Clone returns the base class; the downcast checks that the run-time class is still
    // CDrawText.
    auto* copy = DYNAMIC_DOWNCAST(CDrawText, clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), CString("Kopie"));
    EXPECT_EQ(copy->GetColor(), 0x00AA00u);
    EXPECT_EQ(copy->GetEffect(), kTextShadowUpperLeft);
    EXPECT_EQ(copy->GetLogFont().lfHeight, -8);
    EXPECT_EQ(copy->HasPen(), TRUE) << "the flags are stored with the text: a clone keeps them";
    EXPECT_EQ(copy->GetHeightOverride(), 0);
    std::unique_ptr<CDrawText> duplicate(text->Duplicate());
    EXPECT_EQ(duplicate->HasPen(), TRUE);
    EXPECT_EQ(duplicate->GetHeightOverride(), -17);
}

TEST_F(DrawTextTest, DrawInRectDrawsOneLineAndNothingForAnEmptyRectangle) {
    auto text = Sample("Eins\nZwei");
    CCanvas canvas(200, 100);
    // A zero-width rectangle must draw nothing.
    text->DrawInRect(&canvas.Dc(), CRect(5, 5, 5, 60));
    EXPECT_EQ(canvas.CountOther(kWhite), 0);
    text->DrawInRect(&canvas.Dc(), CRect(5, 5, 195, 95));
    EXPECT_GT(canvas.CountOther(kWhite), 0);
}

} // namespace
