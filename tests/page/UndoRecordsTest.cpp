/*
 * Exercises the page undo records directly: each record type is built with no arguments, or from a
 * live drawing object, page or settings value, and its getters are checked against what went in.
 * The tests show that records keep copies rather than the source (a template record holds a
 * distinct page with the same name and objects). They also show that a delete record frees the
 * sub-records added to it, except drawing objects detached from them, and that a copy record takes
 * only the parts its kind selects. FakeAppServices is set up first in the tests that build text
 * objects.
 */
#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/Template.h"
#include "page/UndoCopy.h"
#include "page/UndoCopyObj.h"
#include "page/UndoDelete.h"
#include "page/UndoDeleteDrawObj.h"
#include "page/UndoLayers.h"
#include "page/UndoNormal.h"
#include "page/UndoObject.h"
#include "page/UndoPropertiesText.h"
#include "page/UndoReplace.h"
#include "page/UndoTemplate.h"
#include "tests/image/DibBuilder.h"
#include "tests/support/FakeAppServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// With no arguments every record reports -1 for its indices, kind and operation, a null image and
// empty text, so -1 stands for "not set" across all record types checked here.
TEST(UndoRecords, DefaultRecordsHoldMinusOneInEveryIndex) {
    EXPECT_EQ(CUndoCopy().GetIndex(), -1);
    EXPECT_EQ(CUndoCopy().GetKind(), -1);
    EXPECT_EQ(CUndoCopy().GetImage(), nullptr);
    EXPECT_EQ(CUndoCopyObj().GetIndex(), -1);
    EXPECT_EQ(CUndoReplace().GetFirstIndex(), -1);
    EXPECT_EQ(CUndoReplace().GetSecondIndex(), -1);
    EXPECT_EQ(CUndoReplace().GetKind(), -1);
    EXPECT_EQ(CUndoObject().GetIndex(), -1);
    EXPECT_EQ(CUndoObject().GetKind(), -1);
    EXPECT_EQ(CUndoNormal().GetIndex(), -1);
    EXPECT_EQ(CUndoDeleteDrawObj().GetIndex(), -1);
    EXPECT_EQ(CUndoLayers().GetIndex(), -1);
    EXPECT_EQ(CUndoLayers().GetOperation(), -1);
    EXPECT_EQ(CUndoPropertiesText().GetIndex(), -1);
    EXPECT_TRUE(CUndoPropertiesText().GetText().IsEmpty());
}

TEST(UndoRecords, RecordsAreToldApartByTheirClass) {
    // Created through its runtime class, the record is told apart by IsKindOf alone; unique_ptr
    // owns it because CreateObject returns a new object.
    std::unique_ptr<CObject> record(RUNTIME_CLASS(CUndoLayers)->CreateObject());
    EXPECT_TRUE(record->IsKindOf(RUNTIME_CLASS(CUndoLayers)));
    EXPECT_FALSE(record->IsKindOf(RUNTIME_CLASS(CUndoReplace)));
}

TEST(UndoRecords, DeleteRecordOwnsItsSubRecordsAndDetachedClonesAreTheCallers) {
    FakeAppServices app;
    CDrawText text(CRect(1, 2, 3, 4), "weg");
    std::unique_ptr<CDrawObj> taken;
    {
        CUndoDelete undo;
        undo.Add(new CUndoObject(0, "/a.jpg", 2));
        auto* kept = new CUndoDeleteDrawObj(&text, 5);
        undo.Add(kept);
        auto* detached = new CUndoDeleteDrawObj(&text, 6);
        undo.Add(detached);
        // Detach hands the drawing object out of its sub-record, and the caller owns it from then
        // on, so taken outlives the scope in which CUndoDelete frees its three sub-records.
        taken.reset(detached->Detach());
        EXPECT_TRUE(CUndoDeleteDrawObj::IsTextOrClipart(taken.get()));
        EXPECT_EQ(kept->GetIndex(), 5);
    }
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(static_cast<CDrawText*>(taken.get())->GetText(), CString("weg"));
    // A null pointer answers false instead of being dereferenced.
    EXPECT_FALSE(CUndoDeleteDrawObj::IsTextOrClipart(nullptr));
}

TEST(UndoRecords, TemplateRecordKeepsTheUndoCopyAndNothingForNoPage) {
    EXPECT_EQ(CUndoTemplate(nullptr).GetTemplate(), nullptr);
    CTemplate page;
    page.SetName("Seite");
    page.InsertObject(new CDrawRect(CRect(1, 1, 2, 2)), -1);
    CUndoTemplate undo(&page);
    ASSERT_NE(undo.GetTemplate(), nullptr);
    // The record holds its own page, not the one passed in, yet with the same name and the one
    // inserted rectangle.
    EXPECT_NE(undo.GetTemplate(), &page);
    EXPECT_EQ(undo.GetTemplate()->GetName(), CString("Seite"));
    EXPECT_EQ(undo.GetTemplate()->GetObjectCount(), 1);
}

TEST(UndoRecords, SettingsRecordsCopyTheSettings) {
    CAdjustImage settings(false);
    settings.zoom = 175;
    settings.SetFilePath("/b.jpg");
    const CUndoObject object(3, "/alt.jpg", 4, settings);
    EXPECT_EQ(object.GetSettings().zoom, 175);
    EXPECT_EQ(object.GetPath(), CString("/alt.jpg"));
    EXPECT_EQ(object.GetKind(), 3);
    // From a settings pointer the values are copied; from a string only the file path is set; from
    // a null pointer the settings keep the default zoom of 100.
    EXPECT_EQ(CUndoNormal(0, &settings).GetSettings().zoom, 175);
    EXPECT_EQ(CUndoNormal(1, CString("Urlaub")).GetSettings().GetFilePath(), CString("Urlaub"));
    EXPECT_EQ(CUndoNormal(2, static_cast<const CAdjustImage*>(nullptr)).GetSettings().zoom, 100);
}

TEST(UndoRecords, TextPropertiesAreCopiedAndANullTextKeepsOnlyTheIndex) {
    FakeAppServices app;
    CDrawText text(CRect(), "Vorher");
    text.SetColor(0x0A0B0C);
    text.SetEffect(kTextShadowUpperLeft);
    // Font, colour, effect and text are copied out of the drawing object; no font was set, so the
    // face name is the object's default.
    const CUndoPropertiesText undo(&text, 7);
    LOGFONT font{};
    EXPECT_STREQ(undo.GetLogFont(&font)->lfFaceName, "Arial");
    EXPECT_EQ(undo.GetColor(), 0x0A0B0Cu);
    EXPECT_EQ(undo.GetTextField(), kTextShadowUpperLeft);
    EXPECT_EQ(undo.GetText(), CString("Vorher"));
    EXPECT_EQ(undo.GetIndex(), 7);
    EXPECT_TRUE(CUndoPropertiesText(nullptr, 2).GetText().IsEmpty());
}

TEST(UndoRecords, CopyRecordTakesWhatItsKindNames) {
    CDrawImage source(CRect(0, 0, 4, 4));
    source.zoom = 130;
    source.SetStateFlag(false);
    auto* mat = new CMat;
    mat->SetFilePath("/rahmen/gold.bmp");
    source.SetMat(mat);
    // Kind 0 keeps only the mat: the image has the mat place filled and the stencil place empty,
    // and its zoom and state flag are defaults rather than the source's 130 and changed flag.
    const CUndoCopy matOnly(0, 1, &source);
    ASSERT_NE(matOnly.GetImage(), nullptr);
    EXPECT_FALSE(matOnly.GetMatPlace().IsEmpty());
    EXPECT_TRUE(matOnly.GetStencilPlace().IsEmpty());
    EXPECT_EQ(matOnly.GetImage()->zoom, 100);
    EXPECT_TRUE(matOnly.GetImage()->IsStateFlagClear()) << "the fill flag only with the whole state";

    // A picture whose file is missing is kept all the same: its path and settings are what the project
    // stores.
    source.SetFilePath("/fotos/weg.bmp");
    // Kind 2 copies the whole state (zoom 130, the new path and the flag) even while no picture is
    // attached.
    const CUndoCopy withoutPicture(2, 1, &source);
    EXPECT_EQ(withoutPicture.GetImage()->zoom, 130);
    EXPECT_EQ(withoutPicture.GetImage()->GetFilePath(), CString("/fotos/weg.bmp"));
    EXPECT_FALSE(withoutPicture.GetImage()->IsStateFlagClear());
    DibBuilder dib(1, 1, 24);
    CPictureInfo* picture = PictureOf(dib);
    source.SetOriginalPicture(picture, FALSE);
    // The test's own reference is released once the source holds the picture.
    picture->Release();
    const CUndoCopy all(2, 1, &source);
    EXPECT_EQ(all.GetImage()->zoom, 130);
    // NewEntry builds a new mat from the stored place, owned by the test; its path shows the mat
    // itself was recorded.
    std::unique_ptr<CMat> kept(all.GetMatPlace().NewEntry<CMat>());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetFilePath(), CString("/rahmen/gold.bmp"));
    EXPECT_FALSE(all.GetImage()->IsStateFlagClear());
    EXPECT_EQ(all.GetKind(), 2);
}

} // namespace
