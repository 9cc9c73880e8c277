/*
 * Tests the page container's stream format against golden bytes built field by field and against
 * an external Python reader and writer. Malformed streams must be refused with the page left as it
 * was. The file also tests ordering, hit tests, selection, deletion with undo records, and the
 * operations that move pictures between frames and pages. Fixtures fill a page through setters,
 * store it with SerializedBytes and read it back through LoadTemplate. The golden stream numbers
 * classes and objects in one map, so the order of insertion fixes every class tag it holds.
 */
#include "page/Template.h"

#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawPoly.h"
#include "page/DrawText.h"
#include "page/ProgressReport.h"
#include "page/TempFileData.h"
#include "page/UndoDelete.h"
#include "page/UndoDeleteDrawObj.h"
#include "page/UndoObject.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "tests/image/DibBuilder.h"
#include "tests/page/PageFixture.h"
#include "tests/page/PageState.h"
#include "tests/page/PageTestSupport.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/RunTool.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The tag of a class written for the first time: 0xFFFF, schema 0, the name's length and the name.
Bytes NewClass(const std::string& name) {
    // Each Word is little-endian, so NewClass("CDrawRect") gives FF FF 00 00 09 00 and then the
    // nine name bytes, 15 bytes in all.
    return Joined(
        {Word(0xFFFF), Word(0), Word(static_cast<WORD>(name.size())), Bytes(name.begin(), name.end())});
}

void LoadTemplate(CTemplate& page, const Bytes& bytes) {
    // Serialize both reads and writes the page; here it runs on an archive over the given bytes.
    // Loaded objects are added after the ones the page already holds, as
    // LoadingAppendsToTheObjectsThere checks.
    LoadFromBytes(bytes, [&](CArchive& ar) { page.Serialize(ar); });
}

// The id becomes the left edge, which is how Order names objects. The frame is heap-allocated
// because the page keeps the objects inserted into it; one removed again is deleted by the test
// itself.
CDrawRect* Frame(int id) {
    return new CDrawRect(CRect(id, 0, id + 1, 1));
}

// The objects of a page by the left edge of their position, "-" for an empty entry.
std::string Order(CTemplate& page) {
    // The ids are joined with no separator, so they must be single digits to stay readable:
    // Frame(1) then Frame(2) reads "12".
    std::string order;
    CDrawObjList& objects = page.GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        const CDrawObj* object = objects.GetNext(pos);
        order += object ? std::to_string(object->GetPosition().left) : "-";
    }
    return order;
}

// Each call is recorded as a short token, so a whole progress sequence compares as one string.
// StepIt always returns 0, and the step is truncated to an int before it is logged.
class ProgressRecorder : public IProgressReport {
public:
    void Open(const CString& title) override { m_log += "open " + title.str() + ";"; }
    void SetRange(int low, int high) override {
        m_log += "range " + std::to_string(low) + "-" + std::to_string(high) + ";";
    }
    void SetStep(float step) override { m_log += "step " + std::to_string(static_cast<int>(step)) + ";"; }
    int StepIt() override {
        m_log += "+";
        return 0;
    }
    // The leading semicolon closes the run of "+" marks, since StepIt adds no separator of its
    // own.
    void Close() override { m_log += ";close"; }
    std::string m_log;
};

class TemplateTest : public PageFixture {
protected:
    // The application name set here is the title that TakeImagesFrom passes to Open in its
    // progress log.
    TemplateTest() {
        EnsureGuiApplication();
        m_app.SetEditMode(TRUE);
        m_app.SetAppName("Vellumcraft");
    }
};

// The total is 4 + 8 + 1 + 4 + 2 + 2 = 21 bytes. The empty stored text is a single 0 length byte,
// the orientation is a DWORD, and the paper number and object count are WORDs.
TEST_F(TemplateTest, EmptyStreamHoldsTagSizeTextOrientationPaperAndZeroCount) {
    CTemplate page;
    page.SetPageSize(CSize(2100, 2970));
    page.SetOrientation(1);
    page.SetPaperNumber(9);
    EXPECT_EQ(SerializedBytes(page), Joined({Bytes{0x03, 'T', 'P', 'L'}, Dword(2100), Dword(2970), Bytes{0},
                                             Dword(1), Word(9), Word(0)}));
}

// "Bücherschrift" and "Grüße" in Windows-1252.
const Bytes kBuecherschrift{'B', 0xFC, 'c', 'h', 'e', 'r', 's', 'c', 'h', 'r', 'i', 'f', 't'};
// The literal is split because a hex escape takes every hex digit after it, and 'e' would
// otherwise become part of \xDF.
const std::string kGruesse = "Gr\xFC\xDF"
                             "e";

// The stencil and mat records store file paths. Those paths are set in the constructor, so Golden
// depends on the fixture having been built.
class EveryClassStreamTest : public PageFixture {
protected:
    EveryClassStreamTest() {
        EnsureGuiApplication();
        m_app.SetEditMode(TRUE);
        // The expected bytes take the resource paths from these members rather than from literals.
        m_stencilPath = Res("stufen.bmp").str();
        m_matPath = Res("rahmen.bmp").str();
    }

    // The page: two rectangles, a polygon, a picture with settings, stencil and mat, two texts and a
    // clipart with its entry.
    void Fill(CTemplate& page) {
        // The header fields match EmptyStreamHoldsTagSizeTextOrientationPaperAndZeroCount, so only
        // the stored text and the objects are new here.
        page.SetPageSize(CSize(2100, 2970));
        page.SetOrientation(1);
        page.SetPaperNumber(9);
        // The setter gets UTF-8, while Golden expects the Windows-1252 kGruesse, so the test also
        // checks the conversion. The split keeps \x9F from swallowing the 'e'.
        page.SetStoredText("Gr\xC3\xBC\xC3\x9F"
                           "e");
        // The shape and the roundness both differ from their defaults, so both fields are checked.
        auto* first = Equipped(new CDrawRect(CRect(1, 2, 3, 4)));
        first->SetShape(kShapeRoundRectangle);
        first->SetRoundness(CPoint(7, 8));
        auto* second = Equipped(new CDrawRect(CRect(5, 6, 7, 8)));
        // The second rectangle keeps its constructed roundness, which Golden spells as 16,16.
        second->SetShape(kShapeEllipse);
        auto* poly = Equipped(new CDrawPoly(CRect(0, 0, 9, 9)));
        const CPoint points[] = {{1, 1}, {8, -1}, {4, 8}};
        // One point has a negative y, so the signed 32-bit point fields are checked.
        poly->SetPoints(points, 3);
        // The insertion order fixes both the stream order and the class and object numbers Golden
        // uses. The second text, placed after the clipart, is what produces a reference back to
        // class 8.
        page.InsertObject(first, -1);
        page.InsertObject(second, -1);
        page.InsertObject(poly, -1);
        page.InsertObject(Picture(), -1);
        page.InsertObject(Text(CRect(30, 30, 40, 40),
                               "Gr\xC3\xBC\xC3\x9F"
                               "e",
                               0x123456, kTextShadowLowerRight),
                          -1);
        page.InsertObject(Clipart(), -1);
        page.InsertObject(Text(CRect(41, 42, 43, 44), "Ende", 0x00FF00, kTextPlain), -1);
    }

    CDrawImage* Picture() {
        auto* image = Equipped(new CDrawImage(CRect(10, 10, 20, 20)));
        DibBuilder dib(2, 2, 24);
        // The local reference is released once the image holds the picture.
        CPictureInfo* original = PictureOf(dib);
        image->SetOriginalPicture(original, FALSE);
        original->Release();
        image->SetFilePath("/bilder/see.jpg");
        // The fields are set directly. mirror = 1 appears in Golden as 0, and the reader later
        // reports it as mirror=1 again.
        image->effectCount = 1;
        image->effects[0] = {kAdjustSwirl, 40};
        image->mirror = 1;
        image->rotation = 900;
        image->shiftX = -20;
        image->zoom = 150;
        // The relative flag is set on the stencil only, so its entry stores 1 and the mat's stores
        // 0.
        std::unique_ptr<CStencil> stencil = GreenStepStencil();
        stencil->SetTitle("Stufen");
        stencil->SetRelative(true);
        image->SetStencil(stencil.release());
        std::unique_ptr<CMat> mat = OpenMat("Gold");
        // The euro sign has a Windows-1252 byte, so this title is stored with Str as the byte
        // 0x80.
        mat->SetTitle("Gold \xE2\x82\xAC");
        image->SetMat(mat.release());
        return image;
    }

    static CDrawText* Text(const CRect& position, const char* words, COLORREF colour, int effect) {
        auto* text = Equipped(new CDrawText(position, words));
        // The font is zero-initialised, so only height, weight, pitch-and-family and face differ
        // from 0, which is the layout StoredLogFont spells.
        LOGFONT font{};
        font.lfHeight = -40;
        font.lfWeight = FW_BOLD;
        font.lfPitchAndFamily = 0x22;
        // The split keeps 'c', a hex digit, out of the \xBC escape. The face is stored as the
        // Windows-1252 kBuecherschrift.
        std::strcpy(font.lfFaceName, "B\xC3\xBC"
                                     "cherschrift");
        text->SetLogFont(font);
        text->SetColor(colour);
        text->SetEffect(effect);
        return text;
    }

    static CDrawClipart* Clipart() {
        auto* clipart = Equipped(new CDrawClipart(CRect(50, 50, 60, 60)));
        clipart->SetRotation(450);
        auto* entry = new CClipart;
        entry->SetFilePath("clipart/stern.wmf");
        entry->SetSecondName("stern2");
        // This title's character has no Windows-1252 form, so it is the only field Golden spells
        // with UnicodeStr.
        entry->SetTitle("Stern \xCE\xA9");
        entry->SetRelative(true);
        clipart->SetClipart(entry);
        return clipart;
    }

    // The stream of Fill's page, field by field. Classes and objects are numbered in one map from 1:
    // CDrawRect 1 and its objects 2 and 3, CDrawPoly 4 and 5, CDrawImage 6 and 7, CDrawText 8 and 9,
    // CDrawClipart 10 and 11, the second text 12.
    Bytes Golden() const {
        // The picture's settings record: first the path, then colours through rotation, then the
        // fill flag, then the crop tail carrying the object's shift x and zoom. The effect count
        // of 1 is followed by exactly one Str.
        const Bytes settings = Joined({
            Str("/bilder/see.jpg"),    // file path: the tag is an edit tag
            Dword(0x000000),           // dark colour
            Dword(0xFFFFFF),           // light colour
            Dword(0x00000000),         // brightness 0.0
            Dword(0x3F800000),         // contrast 1.0
            Dword(0x3F800000),         // gamma 1.0
            Dword(0x3F800000),         // saturation 1.0
            Dword(0x00000000),         // sharpness 0.0
            Dword(1),                  // effect count
            Str("Swirl=40"),           // the effect as name=value
            Dword(3),                  // colour mode: true colour
            Dword(0),                  // 0: mirrored
            Dword(900),                // rotation
            Dword(1),                  // 1: fill flag clear
            Dword(0),                  // crop off
            Qword(0x0000000000000000), // crop left 0.0
            Qword(0x3FF0000000000000), // crop right 1.0
            Qword(0x0000000000000000), // crop top 0.0
            Qword(0x3FF0000000000000), // crop bottom 1.0
            Dword(DWORD(-20)),         // shift x
            Dword(0),                  // shift y
            Dword(150),                // zoom
        });
        // Both texts share the same 60-byte font record.
        const Bytes font = StoredLogFont(-40, FW_BOLD, 0x22, kBuecherschrift);
        return Joined({
            Str("TPL"),                 // tag
            Dword(2100),                // page width
            Dword(2970),                // page height
            Str(kGruesse),              // stored text
            Dword(1),                   // orientation
            Word(9),                    // paper number
            Word(7),                    // object count
            NewClass("CDrawRect"),      // class 1, object 2
            SpelledCommon(1, 2, 3, 4),  // position, pen, brush
            Word(kShapeRoundRectangle), // shape
            Dword(7),                   // roundness x
            Dword(8),                   // roundness y
            Word(0x8001),               // class 1 again, object 3
            SpelledCommon(5, 6, 7, 8),
            Word(kShapeEllipse),
            Dword(16), // roundness as constructed
            Dword(16),
            NewClass("CDrawPoly"), // class 4, object 5
            SpelledCommon(0, 0, 9, 9),
            Word(3),  // point count
            Word(3),  // allocated points
            Dword(1), // point (1, 1)
            Dword(1),
            Dword(8), // point (8, -1)
            Dword(DWORD(-1)),
            Dword(4), // point (4, 8)
            Dword(8),
            NewClass("CDrawImage"), // class 6, object 7
            SpelledCommon(10, 10, 20, 20),
            Word(kShapeRectangle),
            Dword(16),
            Dword(16),
            Dword(1), // settings follow
            settings,
            Dword(1),                                        // a stencil follows
            EntryRecord(Str("Stufen"), true, m_stencilPath), // title, relative, path
            Dword(1),                                        // a mat follows
            EntryRecord(Str("Gold \x80"), false, m_matPath), // the euro sign in Windows-1252
            NewClass("CDrawText"),                           // class 8, object 9
            SpelledCommon(30, 30, 40, 40),
            font,                         // 60 bytes of LOGFONT
            Str(kGruesse),                // text
            Dword(0x123456),              // colour
            Dword(kTextShadowLowerRight), // effect
            NewClass("CDrawClipart"),     // class 10, object 11
            SpelledCommon(50, 50, 60, 60),
            Dword(450),                  // rotation
            Dword(1),                    // an entry follows
            Str("clipart/stern.wmf"),    // file path
            Str("stern2"),               // second name
            UnicodeStr(u"Stern \u03A9"), // title: no Windows-1252 form
            Dword(1),                    // relative
            Word(0x8008),                // class 8 again, object 12
            SpelledCommon(41, 42, 43, 44),
            font,
            Str("Ende"),
            Dword(0x00FF00),
            Dword(kTextPlain),
        });
    }

    std::string m_stencilPath;
    std::string m_matPath;
};

// The filled page must be written byte for byte as Golden.
TEST_F(EveryClassStreamTest, OursWritesTheFieldsOfEveryClass) {
    CTemplate page;
    Fill(page);
    EXPECT_EQ(SerializedBytes(page), Golden());
}

TEST_F(EveryClassStreamTest, OursReadsEveryClassFromTheFields) {
    CTemplate expected;
    Fill(expected);
    CTemplate loaded;
    // Golden is loaded into a fresh page and compared field by field with a page built by Fill.
    LoadTemplate(loaded, Golden());
    EXPECT_EQ(loaded.GetPageSize(), CSize(2100, 2970));
    EXPECT_EQ(loaded.GetOrientation(), 1);
    EXPECT_EQ(loaded.GetPaperNumber(), 9);
    EXPECT_EQ(loaded.GetStoredText(), expected.GetStoredText());
    // GetObjectAt gives nullptr outside the list, so this assertion keeps the loop below from
    // dereferencing one.
    ASSERT_EQ(loaded.GetObjectCount(), 7);
    const char* classes[] = {"CDrawRect", "CDrawRect",    "CDrawPoly", "CDrawImage",
                             "CDrawText", "CDrawClipart", "CDrawText"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const CDrawObj* object = loaded.GetObjectAt(i);
        // A wrong class stops the test here, before the static_casts further down.
        ASSERT_STREQ(object->GetRuntimeClass()->m_lpszClassName, classes[i]);
        EXPECT_EQ(object->GetPosition(), expected.GetObjectAt(i)->GetPosition());
        // Loading sets the saved position equal to the position.
        EXPECT_EQ(object->GetSavedPosition(), object->GetPosition());
        EXPECT_TRUE(object->HasPen() && object->HasBrush());
        EXPECT_EQ(std::memcmp(&object->GetLogPen(), &kSpelledPen, sizeof kSpelledPen), 0);
        EXPECT_EQ(std::memcmp(&object->GetLogBrush(), &kSpelledBrush, sizeof kSpelledBrush), 0);
    }
    auto* first = static_cast<CDrawRect*>(loaded.GetObjectAt(0));
    EXPECT_EQ(first->GetShape(), kShapeRoundRectangle);
    EXPECT_EQ(first->GetRoundness(), CPoint(7, 8));
    EXPECT_EQ(static_cast<CDrawRect*>(loaded.GetObjectAt(1))->GetShape(), kShapeEllipse);
    auto* poly = static_cast<CDrawPoly*>(loaded.GetObjectAt(2));
    ASSERT_EQ(poly->GetPointCount(), 3);
    EXPECT_EQ(poly->GetPoints()[1], CPoint(8, -1));

    auto* image = static_cast<CDrawImage*>(loaded.GetObjectAt(3));
    auto* expectedImage = static_cast<CDrawImage*>(expected.GetObjectAt(3));
    EXPECT_TRUE(image->HasSameSettings(expectedImage));
    EXPECT_EQ(image->GetFilePath(), CString("/bilder/see.jpg"));
    EXPECT_EQ(image->shiftX, -20);
    EXPECT_EQ(image->zoom, 150);
    // The stored fill flag 1 reads back as a clear state flag.
    EXPECT_TRUE(image->IsStateFlagClear());
    // Loading links each picture to the page that loads it.
    EXPECT_EQ(image->GetTemplate(), &loaded);
    ASSERT_TRUE(image->HasStencil());
    EXPECT_EQ(image->GetStencil()->GetTitle(), CString("Stufen"));
    EXPECT_TRUE(image->GetStencil()->IsRelative());
    EXPECT_EQ(image->GetStencil()->GetFilePath(), CString(m_stencilPath.c_str()));
    ASSERT_TRUE(image->HasMat());
    EXPECT_EQ(image->GetMat()->GetTitle(), CString("Gold \xE2\x82\xAC"));
    EXPECT_EQ(image->GetMat()->GetFrameName(), CString("Gold"));

    // Indices 4 and 6 are the two texts; Golden gives both the same font record.
    for (int i : {4, 6}) {
        auto* text = static_cast<CDrawText*>(loaded.GetObjectAt(i));
        auto* expectedText = static_cast<CDrawText*>(expected.GetObjectAt(i));
        EXPECT_EQ(std::memcmp(&text->GetLogFont(), &expectedText->GetLogFont(), sizeof(LOGFONT)), 0);
        EXPECT_EQ(text->GetText(), expectedText->GetText());
        EXPECT_EQ(text->GetColor(), expectedText->GetColor());
        EXPECT_EQ(text->GetEffect(), expectedText->GetEffect());
    }
    auto* clipart = static_cast<CDrawClipart*>(loaded.GetObjectAt(5));
    EXPECT_EQ(clipart->GetRotation(), 450);
    ASSERT_NE(clipart->GetClipart(), nullptr);
    EXPECT_EQ(clipart->GetClipart()->GetFilePath(), CString("clipart/stern.wmf"));
    EXPECT_EQ(clipart->GetClipart()->GetSecondName(), CString("stern2"));
    EXPECT_EQ(clipart->GetClipart()->GetTitle(), CString("Stern \xCE\xA9"));
    EXPECT_TRUE(clipart->GetClipart()->IsRelative());
    // Writing the loaded page again must reproduce Golden, so nothing that was read is lost.
    EXPECT_EQ(SerializedBytes(loaded), Golden());
}

// The independent reader takes the same bytes as the same page.
TEST_F(EveryClassStreamTest, TheStrictPythonReaderReadsTheFields) {
    const std::string path = (m_folder.Path() + "/every.tpl").str();
    const Bytes golden = Golden();
    // Golden is written to a file for the Python reader, which prints one line per object. The <<
    // parsed shows the reader's output if it fails.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(golden.data()), golden.size());
    std::string parsed;
    ASSERT_EQ(RunTool("LC_ALL=C.UTF-8 /usr/bin/python3 " VC_SOURCE_DIR "/tests/page/tpl_stream.py parse " +
                          path + " 4.1.b",
                      &parsed),
              0)
        << parsed;
    // Each field reads as flag/style/colour; with PS_DASH being 1 and BS_HATCHED being 2, the
    // spelled pen prints 1/1/0A0B0C and the brush prints 1/2/0D0E0F.
    const std::string tools = "pen=1/1/0A0B0C brush=1/2/0D0E0F";
    const std::string font = "font=B\xC3\xBC"
                             "cherschrift/-40";
    // The reader reports mirror=1 and fill=0 where the stream holds 0 and 1, and it prints the
    // crop doubles as 0 and 1.
    EXPECT_EQ(parsed,
              "page 2100 2970 stored=Gr\xC3\xBC\xC3\x9F"
              "e orientation=1 paper=9\n"
              "CDrawRect 1 2 3 4 " +
                  tools +
                  " shape=1 round=7,8\n"
                  "CDrawRect 5 6 7 8 " +
                  tools +
                  " shape=2 round=16,16\n"
                  "CDrawPoly 0 0 9 9 " +
                  tools +
                  " points=1,1;8,-1;4,8 allocated=3\n"
                  "CDrawImage 10 10 20 20 " +
                  tools +
                  " shape=0 round=16,16 settings{path=/bilder/see.jpg "
                  "colours=000000/FFFFFF tones=0/1/1/1/0 effects=Swirl=40 mode=3 mirror=1 rotation=900 "
                  "fill=0 crop=0:0,1,0,1 view=-20,0,150} stencil=Stufen|" +
                  m_stencilPath +
                  "|1 mat=Gold "
                  "\xE2\x82\xAC|" +
                  m_matPath +
                  "|0\n"
                  "CDrawText 30 30 40 40 " +
                  tools + " " + font +
                  " text=Gr\xC3\xBC\xC3\x9F"
                  "e colour=123456 effect=1\n"
                  "CDrawClipart 50 50 60 60 " +
                  tools +
                  " rotation=450 clipart=clipart/stern.wmf|stern2|"
                  "Stern \xCE\xA9|1\n"
                  "CDrawText 41 42 43 44 " +
                  tools + " " + font + " text=Ende colour=00FF00 effect=0\n");
}

// Loading does not clear the page: the loaded frame 7 comes after the existing frame 1.
TEST_F(TemplateTest, LoadingAppendsToTheObjectsThere) {
    CTemplate source;
    source.InsertObject(Frame(7), -1);
    CTemplate page;
    page.InsertObject(Frame(1), -1);
    LoadTemplate(page, SerializedBytes(source));
    EXPECT_EQ(Order(page), "17");
}

// The check runs both ways. A file built by the script is loaded and checked, then objects of ours
// are added and the script must parse our writing of the whole page.
TEST_F(TemplateTest, AnIndependentWriterAndReaderAgreeWithOurs) {
    const CString folder = m_folder.Path();
    const std::string script = VC_SOURCE_DIR "/tests/page/tpl_stream.py";
    const std::string built = (folder + "/built.tpl").str();
    // The script writes a page holding an ellipse, a round rectangle and a polygon, as the checks
    // below expect.
    ASSERT_EQ(RunTool("/usr/bin/python3 " + script + " build " + built), 0);
    std::ifstream in(built, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CTemplate page;
    LoadTemplate(page, bytes);
    EXPECT_EQ(page.GetPageSize(), CSize(2100, 2970));
    EXPECT_EQ(page.GetOrientation(), 1);
    EXPECT_EQ(page.GetPaperNumber(), 9);
    ASSERT_EQ(page.GetObjectCount(), 3);
    auto* ellipse = DYNAMIC_DOWNCAST(CDrawRect, page.GetObjectAt(0));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->GetShape(), kShapeEllipse);
    EXPECT_EQ(ellipse->GetPosition(), CRect(100, 200, 900, 700));
    EXPECT_EQ(static_cast<CDrawRect*>(page.GetObjectAt(1))->GetRoundness(), CPoint(30, 40));
    auto* poly = DYNAMIC_DOWNCAST(CDrawPoly, page.GetObjectAt(2));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPointCount(), 3);
    // Three points with an allocation of 4 show that the allocation is read separately; the parse
    // below shows it written back as 4.
    EXPECT_EQ(poly->GetAllocated(), 4);

    // Ours, read by the script.
    page.InsertObject(new CDrawText(CRect(1, 2, 3, 4), "Grüße"), -1);
    page.InsertObject(new CDrawImage(CRect(5, 6, 7, 8)), -1);
    auto* clipart = new CDrawClipart(CRect(9, 10, 11, 12));
    clipart->SetRotation(450);
    page.InsertObject(clipart, -1);
    // A picture with settings, stencil and mat, and a clipart with its entry.
    auto* image = new CDrawImage(CRect(13, 14, 15, 16));
    // The split keeps the escape \x9F from taking the 'e'.
    image->SetFilePath("/home/anna/Bilder/Stra\xC3\x9F"
                       "e.jpg");
    image->rotation = 900;
    // SetAdjustPercent gives the same Swirl=40 effect text as assigning effects directly does in
    // Picture.
    image->SetAdjustPercent(kAdjustSwirl, 40);
    auto* stencil = new CStencil;
    stencil->SetTitle("Herz");
    stencil->SetFilePath("masken/herz.bmp");
    stencil->SetRelative(true);
    image->SetStencil(stencil);
    auto* mat = new CMat;
    mat->SetTitle("Gold \xE2\x82\xAC");
    mat->SetFilePath("/rahmen/gold.frm");
    image->SetMat(mat);
    page.InsertObject(image, -1);
    auto* star = new CDrawClipart(CRect(17, 18, 19, 20));
    auto* entry = new CClipart;
    entry->SetFilePath("clipart/stern.wmf");
    entry->SetSecondName("stern2");
    entry->SetTitle("Stern \xCE\xA9");
    // SetRelative is not called, so this clipart entry ends in |0, where Fill's clipart ends in
    // |1.
    star->SetClipart(entry);
    page.InsertObject(star, -1);
    // The stored text is set last and still appears in the page line, since it is part of the
    // header.
    page.SetStoredText("Vorlage");
    const Bytes ours = SerializedBytes(page);
    const std::string written = (folder + "/ours.tpl").str();
    std::ofstream(written, std::ios::binary).write(reinterpret_cast<const char*>(ours.data()), ours.size());
    std::string parsed;
    ASSERT_EQ(RunTool("/usr/bin/python3 " + script + " parse " + written + " 4.1.b", &parsed), 0) << parsed;
    EXPECT_EQ(parsed,
              "page 2100 2970 stored=Vorlage orientation=1 paper=9\n"
              "CDrawRect 100 200 900 700 pen=1/0/000000 brush=0/0/00FF00 shape=2 round=16,16\n"
              "CDrawRect 50 60 70 80 pen=0/0/000000 brush=1/0/00FF00 shape=1 round=30,40\n"
              "CDrawPoly 0 0 10 10 pen=1/0/000000 brush=0/0/00FF00 points=0,0;10,0;5,10 allocated=4\n"
              "CDrawText 1 2 3 4 pen=0/0/000000 brush=0/0/000000 font=Arial/-12 text=Grüße colour=000000 "
              "effect=0\n"
              "CDrawImage 5 6 7 8 pen=0/0/000000 brush=0/0/0000FF shape=0 round=16,16\n"
              "CDrawClipart 9 10 11 12 pen=1/6/000000 brush=1/2/808080 rotation=450\n"
              "CDrawImage 13 14 15 16 pen=0/0/000000 brush=0/0/0000FF shape=0 round=16,16 "
              "settings{path=/home/anna/Bilder/Stra\xC3\x9F"
              "e.jpg colours=000000/FFFFFF tones=0/1/1/1/0 "
              "effects=Swirl=40 mode=3 mirror=0 rotation=900 fill=0 crop=0:0,1,0,1 view=0,0,100} "
              "stencil=Herz|masken/herz.bmp|1 mat=Gold \xE2\x82\xAC|/rahmen/gold.frm|0\n"
              "CDrawClipart 17 18 19 20 pen=1/6/000000 brush=1/2/808080 rotation=0 "
              "clipart=clipart/stern.wmf|stern2|Stern \xCE\xA9|0\n");
}

struct HostileStream {
    const char* name;
    Bytes bytes;
    int cause; // -1: CMyException
};

TEST_F(TemplateTest, HostileStreamsAreRefusedAndChangeNothing) {
    CTemplate valid;
    valid.InsertObject(Frame(3), -1);
    const Bytes good = SerializedBytes(valid);
    // This is the valid stream without its 4-byte tag, so a different tag can be prefixed to an
    // otherwise valid body.
    const Bytes body = Bytes(good.begin() + 4, good.end());
    Bytes cut = good;
    // The frame's record ends in its roundness, so cutting 5 bytes leaves that field short and
    // reading hits the end of the file.
    cut.resize(cut.size() - 5);
    CDrawPoly poly;
    // Only the CDrawObj part of a polygon is stored, so the cases can append their own point count
    // and allocation.
    const Bytes polyCommon = StoredBytes([&](CArchive& ar) { poly.CDrawObj::Serialize(ar); });
    CStencil stencil;
    // The header is for a 1 × 1 page with an empty stored text, orientation 0 and paper 0. Each
    // case appends its own object count and objects.
    const Bytes head = Joined({Str("TPL"), Dword(1), Dword(1), Str(""), Dword(0), Word(0)});
    // The 24 zero bytes are what three 8-byte points take, so the polygon case is refused for its
    // counts rather than for a short stream. In the huge-count case, the 0xFFFF count word is
    // followed by a 32-bit count.
    const HostileStream cases[] = {
        {"TagWrongInOneLetter", Joined({Str("TPM"), body}), -1},
        {"TagWrongOnlyInCase", Joined({Str("tpl"), body}), -1},
        {"ForeignClass", Joined({head, Word(1), NewClass("CStencil"), SerializedBytes(stencil)}),
         CArchiveException::badClass},
        {"PolygonCountAboveAllocation",
         Joined({head, Word(1), NewClass("CDrawPoly"), polyCommon, Word(3), Word(2), Bytes(24, 0)}),
         CArchiveException::generic},
        {"CutStream", cut, CArchiveException::endOfFile},
        {"NullObject", Joined({head, Word(1), Word(0)}), CArchiveException::badIndex},
        {"HugeCount", Joined({head, Word(0xFFFF), Dword(0x7FFFFFFF), Word(0)}), CArchiveException::endOfFile},
    };
    for (const HostileStream& c : cases) {
        SCOPED_TRACE(c.name);
        CTemplate page;
        page.SetPageSize(CSize(7, 8));
        page.InsertObject(Frame(1), -1);
        // -2 stays if nothing is thrown, so a stream that loads shows up as a mismatch.
        // ArchiveCause gives the archive exception's cause, and a CMyException becomes -1.
        int cause = -2;
        try {
            cause = ArchiveCause([&] { LoadTemplate(page, c.bytes); });
        } catch (const CMyException&) {
            cause = -1;
        }
        EXPECT_EQ(cause, c.cause);
        // After a refusal the page still holds only its frame 1 and its 7 × 8 size.
        EXPECT_EQ(Order(page), "1");
        EXPECT_EQ(page.GetPageSize(), CSize(7, 8));
    }
}

struct InsertCase {
    const char* name;
    int existing;
    int index;
    const char* order;
};

TEST_F(TemplateTest, InsertObjectPlacesByIndex) {
    // Index -1, or any index at or past the end, appends. Other negatives go to the head, except
    // on an empty page where they append. Index 2 of 3 places the new frame before the last,
    // giving "1293".
    const InsertCase cases[] = {
        {"BeyondTheEndAppends", 3, 5, "1239"},  {"MinusOneAppends", 3, -1, "1239"},
        {"ZeroOnEmptyAppends", 0, 0, "9"},      {"OtherNegativeGoesToTheHead", 3, -3, "9123"},
        {"BeforeTheFirst", 3, 0, "9123"},       {"BeforeTheLast", 3, 2, "1293"},
        {"NegativeOnEmptyAppends", 0, -3, "9"},
    };
    for (const InsertCase& c : cases) {
        CTemplate page;
        for (int i = 1; i <= c.existing; ++i)
            page.InsertObject(Frame(i), -1);
        page.InsertObject(Frame(9), c.index);
        EXPECT_EQ(Order(page), c.order) << c.name;
    }
}

struct MoveCase {
    const char* name;
    int object; // 1..3, 0 for one not in the list
    int index;
    const char* order;
};

TEST_F(TemplateTest, MoveToIndexAndTheLayerMoves) {
    const MoveCase cases[] = {
        {"LastToTheHead", 3, 0, "312"}, {"FirstToTheTail", 1, 2, "231"}, {"FirstForwardOne", 1, 1, "213"},
        {"LastBackOne", 3, 1, "132"},   {"BeyondTheEnd", 1, 5, "123"},   {"OwnPlace", 2, 1, "123"},
        {"NotInTheList", 0, 0, "123"},
    };
    for (const MoveCase& c : cases) {
        CTemplate page;
        CDrawObj* objects[] = {nullptr, Frame(1), Frame(2), Frame(3)};
        for (int i = 1; i <= 3; ++i)
            page.InsertObject(objects[i], -1);
        // The stranger is never inserted, so it stays owned here; moving it must leave the list
        // unchanged.
        std::unique_ptr<CDrawObj> stranger(Frame(8));
        page.MoveToIndex(c.object ? objects[c.object] : stranger.get(), c.index);
        EXPECT_EQ(Order(page), c.order) << c.name;
    }
    CTemplate page;
    CDrawObj* a = Frame(1);
    CDrawObj* b = Frame(2);
    CDrawObj* c = Frame(3);
    for (CDrawObj* o : {a, b, c})
        page.InsertObject(o, -1);
    // The tail is the front: BringToFront turns 123 into 231, and SendToBack puts a back at the
    // head.
    page.BringToFront(a);
    EXPECT_EQ(Order(page), "231");
    page.SendToBack(a);
    EXPECT_EQ(Order(page), "123");
    // c is already at the front, so MoveForward changes nothing; later, b is at the head, so
    // MoveBackward on it changes nothing either.
    page.MoveForward(c);
    EXPECT_EQ(Order(page), "123");
    page.MoveForward(a);
    EXPECT_EQ(Order(page), "213");
    page.MoveBackward(b);
    EXPECT_EQ(Order(page), "213");
    page.MoveBackward(c);
    EXPECT_EQ(Order(page), "231");
    // The second call reports false. The removed object is no longer the page's, so the test
    // deletes it.
    EXPECT_TRUE(page.RemoveObject(c));
    EXPECT_FALSE(page.RemoveObject(c));
    delete c;
    // Removing c from 231 leaves 21, so a is at index 1.
    EXPECT_EQ(page.IndexOf(a), 1);
    EXPECT_EQ(page.GetObjectAt(5), nullptr);
    EXPECT_EQ(page.GetObjectAt(-1), nullptr);
}

TEST_F(TemplateTest, HitTestReturnsTheTopmostObject) {
    CTemplate page;
    auto* below = new CDrawRect(CRect(0, 0, 100, 100));
    auto* above = new CDrawRect(CRect(50, 50, 150, 150));
    page.InsertObject(below, -1);
    page.InsertObject(above, -1);
    // Later objects lie on top. The right and bottom edges are outside, so (150, 150) hits neither
    // object; both are 100 wide.
    EXPECT_EQ(page.HitTest(CPoint(75, 75)), above);
    EXPECT_EQ(page.HitTest(CPoint(10, 10)), below);
    EXPECT_EQ(page.HitTest(CPoint(150, 150)), nullptr) << "right and bottom edges are outside";
    EXPECT_EQ(page.GetWidestObjectWidth(), 100);
}

TEST_F(TemplateTest, SelectionQueries) {
    CTemplate page;
    auto* frame = new CDrawRect(CRect(0, 0, 1, 1));
    auto* text = new CDrawText(CRect(0, 0, 1, 1), "t");
    page.InsertObject(frame, -1);
    page.InsertObject(text, -1);
    EXPECT_FALSE(page.HasOnlyContentObjects());
    EXPECT_TRUE(page.HasText());
    EXPECT_FALSE(page.HasClipart());
    page.ToggleSelect(text);
    EXPECT_TRUE(page.IsTextOrClipartSelected());
    // After this toggle only the frame is selected: the count is 1 and the text no longer counts
    // as selected.
    page.ToggleSelect(frame);
    EXPECT_EQ(page.GetSelectedCount(), 1);
    EXPECT_EQ(page.GetFirstSelected(), frame);
    EXPECT_FALSE(page.IsTextOrClipartSelected());
    EXPECT_TRUE(CTemplate().HasOnlyContentObjects());
}

TEST_F(TemplateTest, DeleteSelectedCountsEveryObjectAndLeavesPolygonsAndFrames) {
    CTemplate page;
    auto* poly = new CDrawPoly(CRect(1, 0, 2, 1));
    auto* text = new CDrawText(CRect(2, 0, 3, 1), "weg");
    auto* image = new CDrawImage(CRect(3, 0, 4, 1));
    image->SetFilePath("/bilder/see.bmp");
    image->zoom = 140;
    auto* frame = new CDrawRect(CRect(4, 0, 5, 1));
    auto* clipart = new CDrawClipart(CRect(5, 0, 6, 1));
    // Every object except the frame is selected. The selected text and clipart are removed, the
    // image is only emptied, and the polygon stays, giving "134".
    for (CDrawObj* o : std::initializer_list<CDrawObj*>{poly, text, image, frame, clipart}) {
        page.InsertObject(o, -1);
        o->SetSelected(o != frame);
    }
    CUndoDelete undo;
    page.DeleteSelected(&undo);
    EXPECT_EQ(Order(page), "134");
    EXPECT_TRUE(image->GetFilePath().IsEmpty()) << "emptied, the frame stays";
    CPtrList& records = undo.GetList();
    // One record is made per removed or emptied object. The indices are positions in the original
    // list, so the polygon at 0 counts.
    ASSERT_EQ(records.GetCount(), 3);
    POSITION pos = records.GetHeadPosition();
    // The list holds void pointers, so each is cast through CObject before the type checks below.
    auto* deletedText = static_cast<CUndoDeleteDrawObj*>(static_cast<CObject*>(records.GetNext(pos)));
    auto* emptied = static_cast<CUndoObject*>(static_cast<CObject*>(records.GetNext(pos)));
    auto* deletedClipart = static_cast<CUndoDeleteDrawObj*>(static_cast<CObject*>(records.GetNext(pos)));
    ASSERT_TRUE(deletedText->IsKindOf(RUNTIME_CLASS(CUndoDeleteDrawObj)));
    EXPECT_EQ(deletedText->GetIndex(), 1) << "the polygon counts";
    ASSERT_TRUE(emptied->IsKindOf(RUNTIME_CLASS(CUndoObject)));
    EXPECT_EQ(emptied->GetIndex(), 2);
    EXPECT_EQ(emptied->GetPath(), CString("/bilder/see.bmp"));
    EXPECT_EQ(emptied->GetSettings().zoom, 140);
    EXPECT_EQ(deletedClipart->GetIndex(), 4);
    // Detach hands the deleted object back to the caller, which owns it from then on.
    std::unique_ptr<CDrawObj> restored(deletedText->Detach());
    EXPECT_TRUE(CDrawObj::IsDrawText(restored.get()));
}

struct TakeCase {
    const char* name;
    int frames;
    int pictures;
    const char* placed;   // paths of this page's objects afterwards
    const char* leftOver; // the other page's entries afterwards
    const char* progress;
};

TEST_F(TemplateTest, TakeImagesFromLaysPicturesIntoFrames) {
    // Pictures are laid into the frames in order. With more frames than pictures, the last picture
    // fills the extra frame ("abb"). With fewer frames, the unused picture stays on the other page
    // ("--c"), and taken entries show as "-". The range runs from 0 to the number of frames, with
    // one step per frame.
    const TakeCase cases[] = {
        {"TwoFramesThreePictures", 2, 3, "ab", "--c", "open Vellumcraft;range 0-2;step 1;++;close"},
        {"ThreeFramesTwoPictures", 3, 2, "abb", "--", "open Vellumcraft;range 0-3;step 1;+++;close"},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTemplate page;
        for (int i = 0; i < c.frames; ++i) {
            auto* frame = new CDrawImage(CRect(100 * i, 0, 100 * i + 50, 50));
            frame->SetShape(kShapeEllipse);
            page.InsertObject(frame, -1);
        }
        CTemplate other;
        for (int i = 0; i < c.pictures; ++i) {
            auto* picture = new CDrawImage(CRect(i, i, i + 1, i + 1));
            picture->SetFilePath(CString(std::string(1, static_cast<char>('a' + i))));
            other.InsertObject(picture, -1);
        }
        ProgressRecorder progress;
        page.TakeImagesFrom(&other, &progress);
        std::string placed;
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            auto* image = DYNAMIC_DOWNCAST(CDrawImage, page.GetObjectAt(i));
            ASSERT_NE(image, nullptr);
            placed += image->GetFilePath().str();
            // The frames keep their positions, saved positions and ellipse shape, and they are
            // linked to this page.
            EXPECT_EQ(image->GetPosition(), CRect(100 * i, 0, 100 * i + 50, 50));
            EXPECT_EQ(image->GetSavedPosition(), image->GetPosition());
            EXPECT_EQ(image->GetShape(), kShapeEllipse);
            EXPECT_EQ(image->GetTemplate(), &page);
        }
        EXPECT_EQ(placed, c.placed);
        std::string left;
        for (int i = 0; i < other.GetObjectCount(); ++i) {
            auto* image = DYNAMIC_DOWNCAST(CDrawImage, other.GetObjectAt(i));
            left += image ? image->GetFilePath().str() : "-";
        }
        EXPECT_EQ(left, c.leftOver);
        EXPECT_EQ(progress.m_log, c.progress);
    }
}

// The undo copy keeps everything the user made, the clipart too; its pictures load again when it comes
// back, with their mats and stencils.
TEST_F(TemplateTest, UndoCopiesKeepEveryObjectAndComeBackWhole) {
    CTemplate page;
    page.SetName("Urlaub");
    page.SetRecordText(1, "eins");
    auto* image = new CDrawImage(CRect(0, 0, 10, 10));
    image->SetTemplate(&page);
    WriteBmp(Res("see.bmp"), 4, 2, {0x00AA00});
    ASSERT_TRUE(image->SetImageFile(Res("see.bmp"), TRUE));
    // The fill flag is cleared so that PageState can compare it after the reload.
    image->SetStateFlag(false);
    image->SetMat(OpenMat("Gold").release());
    image->SetStencil(GreenStepStencil().release());
    page.InsertObject(image, -1);
    page.InsertObject(new CDrawText(CRect(1, 1, 2, 2), "Text"), -1);
    auto* clipart = new CDrawClipart(CRect(2, 2, 3, 3));
    clipart->SetRotation(450);
    page.InsertObject(clipart, -1);

    // The clone keeps the name but not record text 1. Its image holds no picture until
    // ReloadPictures loads it again.
    std::unique_ptr<CTemplate> undo(page.CloneForUndo());
    EXPECT_EQ(undo->GetName(), CString("Urlaub"));
    EXPECT_TRUE(undo->GetRecordText(1).IsEmpty()) << "texts 1 and 2 are not carried";
    ASSERT_EQ(undo->GetObjectCount(), 3);
    auto* kept = DYNAMIC_DOWNCAST(CDrawImage, undo->GetObjectAt(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetOriginalDib(), nullptr) << "the copy holds no pictures";
    EXPECT_EQ(kept->GetTemplate(), undo.get());
    undo->ReloadPictures();
    EXPECT_EQ(PageState(undo.get()), PageState(&page));

    // With a polygon on the page, all 4 objects are still cloned.
    page.InsertObject(new CDrawPoly(CRect(3, 3, 4, 4)), -1);
    std::unique_ptr<CTemplate> all(page.CloneForUndo());
    EXPECT_EQ(all->GetObjectCount(), 4) << "with a polygon every object is cloned";
}

TEST_F(TemplateTest, EmptyFramesKeepShapesAndDropPolygons) {
    CTemplate page;
    auto* ellipse = new CDrawRect(CRect(1, 2, 3, 4));
    ellipse->SetShape(kShapeEllipse);
    page.InsertObject(ellipse, -1);
    page.InsertObject(new CDrawPoly(CRect(5, 5, 6, 6)), -1);
    page.InsertObject(new CDrawText(CRect(7, 7, 8, 8), "t"), -1);
    // Rectangles become empty image frames with the path "xxx", a clear flag, and the same shape
    // and position. The polygon is dropped, and the text stays at index 1 at its own position.
    std::unique_ptr<CTemplate> frames(page.CloneAsEmptyFrames());
    ASSERT_EQ(frames->GetObjectCount(), 2);
    auto* first = DYNAMIC_DOWNCAST(CDrawImage, frames->GetObjectAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetShape(), kShapeEllipse);
    EXPECT_EQ(first->GetFilePath(), CString("xxx"));
    EXPECT_TRUE(first->IsStateFlagClear());
    EXPECT_EQ(first->GetPosition(), CRect(1, 2, 3, 4));
    EXPECT_EQ(frames->GetObjectAt(1)->GetPosition(), CRect(7, 7, 8, 8));
}

TEST_F(TemplateTest, PicturesOfOnePageShareOneFileInAnyLetterCase) {
    WriteBmp(Res("see.bmp"), 4, 2, {0x336699});
    CTemplate page;
    auto* first = new CDrawImage(CRect(0, 0, 10, 10));
    auto* second = new CDrawImage(CRect(10, 0, 20, 10));
    first->SetTemplate(&page);
    second->SetTemplate(&page);
    page.InsertObject(first, -1);
    page.InsertObject(second, -1);
    ASSERT_TRUE(first->SetImageFile(Res("see.bmp"), TRUE));
    CPictureInfo* original = first->GetOriginalDib();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(first->HasValidAdjusted());
    // No file of that case exists: the picture can only come from the first object.
    ASSERT_TRUE(second->SetImageFile(Res("SEE.BMP"), TRUE));
    EXPECT_EQ(second->GetOriginalDib(), original);
    // Setting the file the object already shows keeps the same picture object.
    EXPECT_TRUE(first->SetImageFile(Res("see.bmp"), TRUE));
    EXPECT_EQ(first->GetOriginalDib(), original) << "the file it shows only rebuilds";
    // A file that does not load leaves a shown picture with its path; an empty object takes the path.
    EXPECT_FALSE(second->SetImageFile(Res("fehlt.bmp"), TRUE));
    EXPECT_EQ(second->GetOriginalDib(), original);
    EXPECT_TRUE(second->HasValidAdjusted());
    EXPECT_EQ(second->GetFilePath(), Res("see.bmp"));
    auto* empty = new CDrawImage(CRect(20, 0, 30, 10));
    empty->SetTemplate(&page);
    page.InsertObject(empty, -1);
    EXPECT_FALSE(empty->SetImageFile(Res("fehlt.bmp"), TRUE));
    EXPECT_EQ(empty->GetOriginalDib(), nullptr);
    EXPECT_EQ(empty->GetFilePath(), Res("fehlt.bmp"));

    // Clone loads its pictures again, so its picture differs from the one the original page
    // shares.
    std::unique_ptr<CTemplate> clone(page.Clone());
    auto* a = static_cast<CDrawImage*>(clone->GetObjectAt(0));
    EXPECT_NE(a->GetOriginalDib(), nullptr);
    EXPECT_NE(a->GetOriginalDib(), original) << "loaded again on the new page";
}

TEST_F(TemplateTest, CopyAndSwapImagesMoveSettingsPathsAndTemporaryFiles) {
    WriteBmp(Res("a.bmp"), 2, 2, {0xFF0000});
    WriteBmp(Res("b.bmp"), 2, 2, {0x0000FF});
    CTemplate page;
    auto* a = new CDrawImage(CRect(0, 0, 10, 10));
    auto* b = new CDrawImage(CRect(10, 0, 20, 10));
    for (CDrawImage* image : {a, b}) {
        image->SetTemplate(&page);
        page.InsertObject(image, -1);
    }
    a->SetImageFile(Res("a.bmp"), TRUE);
    b->SetImageFile(Res("b.bmp"), TRUE);
    a->zoom = 120;
    b->SetStencil(GreenStepStencil().release());
    // The two temporary files get contents of different lengths, so a swap or a copy between them
    // can be seen.
    RewriteTempFile(a->GetTempFile(), reinterpret_cast<const BYTE*>("AAA"), 3);
    RewriteTempFile(b->GetTempFile(), reinterpret_cast<const BYTE*>("BB"), 2);
    CPictureInfo* pictureOfB = b->GetOriginalDib();

    // Swapping exchanges paths, settings such as zoom, stencils, pictures and temporary file
    // contents.
    page.SwapImages(a, b);
    EXPECT_EQ(a->GetFilePath(), Res("b.bmp"));
    EXPECT_EQ(b->GetFilePath(), Res("a.bmp"));
    EXPECT_EQ(b->zoom, 120);
    EXPECT_TRUE(a->HasStencil());
    EXPECT_FALSE(b->HasStencil());
    EXPECT_EQ(a->GetOriginalDib(), pictureOfB);
    EXPECT_EQ(*ReadWholeTempFile(a->GetTempFile()), (Bytes{'B', 'B'}));
    EXPECT_EQ(*ReadWholeTempFile(b->GetTempFile()), (Bytes{'A', 'A', 'A'}));

    // The second argument is the source: b takes a's path, picture, stencil and temporary file
    // contents.
    page.CopyImage(b, a);
    EXPECT_EQ(b->GetFilePath(), Res("b.bmp"));
    EXPECT_EQ(b->GetOriginalDib(), pictureOfB) << "shared, not its old picture";
    EXPECT_TRUE(b->HasStencil());
    EXPECT_EQ(*ReadWholeTempFile(b->GetTempFile()), (Bytes{'B', 'B'}));

    CDrawImage stranger;
    // The stranger is not on the page, so a keeps its path.
    page.SwapImages(a, &stranger);
    EXPECT_EQ(a->GetFilePath(), Res("b.bmp"));
}

} // namespace

namespace {

// A copy of the page is made with the working picture laid in. The rectangle and the text become
// image frames, the polygon is dropped and the clipart is kept.
TEST_F(TemplateTest, FillWithPictureLaysTheWorkingPictureIntoEveryFrame) {
    CTemplate page;
    page.SetName("Seite");
    auto* ellipse = new CDrawRect(CRect(0, 0, 100, 80));
    ellipse->SetShape(kShapeEllipse);
    page.InsertObject(ellipse, -1);
    page.InsertObject(new CDrawPoly(CRect(1, 1, 2, 2)), -1);
    page.InsertObject(new CDrawClipart(CRect(5, 5, 6, 6)), -1);
    page.InsertObject(new CDrawText(CRect(200, 0, 300, 80), "Text"), -1);

    CWorkBitmap work;
    DibBuilder dib(4, 2, 24);
    dib.Pixels({0x102030});
    ASSERT_TRUE(work.SetTo(dib.Length(), dib.Bytes()));
    work.Rebuild(true);
    work.zoom = 150;
    work.SetFilePath("/bilder/see.jpg");
    // The working picture's temporary file is read before filling, so each frame's copy can be
    // compared with it.
    const auto workData = ReadWholeTempFile(work.GetTempFile());
    ASSERT_TRUE(workData.has_value());

    const std::unique_ptr<CStencil> stencil = GreenStepStencil();
    // No mat is passed, so the frames get none. The false argument becomes a set state flag on the
    // frames.
    std::unique_ptr<CTemplate> filled(page.FillWithPicture(&work, stencil.get(), nullptr, false));
    EXPECT_EQ(filled->GetName(), CString("Seite"));
    ASSERT_EQ(filled->GetObjectCount(), 3) << "the polygon is dropped";
    auto* first = DYNAMIC_DOWNCAST(CDrawImage, filled->GetObjectAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetShape(), kShapeEllipse);
    EXPECT_EQ(first->GetSavedPosition(), CRect(0, 0, 100, 80));
    EXPECT_EQ(first->zoom, 150);
    EXPECT_EQ(first->GetFilePath(), CString("/bilder/see.jpg"));
    EXPECT_FALSE(first->IsStateFlagClear()) << "the fill flag is the negation of false";
    ASSERT_TRUE(first->HasStencil());
    EXPECT_NE(first->GetStencil(), stencil.get()) << "a clone; the caller keeps its own";
    EXPECT_FALSE(first->HasMat());
    EXPECT_EQ(first->GetTemplate(), filled.get());
    ASSERT_NE(first->GetOriginalDib(), nullptr);
    // The frames hold one clone of the picture and share it, as the check on the former text
    // confirms.
    EXPECT_NE(first->GetOriginalDib(), work.GetOriginalDib()) << "a clone, shared between the frames";
    EXPECT_EQ(*ReadWholeTempFile(first->GetTempFile()), *workData);
    EXPECT_TRUE(CDrawObj::IsDrawClipart(filled->GetObjectAt(1)));
    auto* fromText = DYNAMIC_DOWNCAST(CDrawImage, filled->GetObjectAt(2));
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->GetOriginalDib(), first->GetOriginalDib());
}

} // namespace
