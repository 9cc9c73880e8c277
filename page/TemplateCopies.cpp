// Copies of a page: whole clones, the undo copy, empty frames, one picture laid into every frame, and
// the pictures of another page taken into this one's frames.
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawPoly.h"
#include "page/DrawText.h"
#include "page/EntryPlace.h"
#include "page/ProgressReport.h"
#include "page/Template.h"
#include "platform/base/AppServices.h"
#include "platform/base/GlobalMemory.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// Frames copied into empty pictures carry this path until a picture arrives.
constexpr char kEmptyFramePath[] = "xxx";

// The shape and roundness of a rectangle-shaped object; a plain rectangle for anything else.
void TakeShape(CDrawImage& image, CDrawObj* object) {
    if (auto* rect = DYNAMIC_DOWNCAST(CDrawRect, object)) {
        image.SetShape(rect->GetShape());
        image.SetRoundness(rect->GetRoundness());
    }
}

// A null picture gives an empty holder; the clone belongs to the returned holder.
OwnedPicture CloneOf(const CPictureInfo* picture) {
    return OwnedPicture(picture ? picture->Clone() : nullptr);
}

} // namespace

// The object list stays empty, and the paper number is not taken, so every copy has paper number
// 0.
CTemplate* CTemplate::NewWithAttributes(bool allTexts) const {
    auto* copy = new CTemplate;
    copy->m_nPageWidth = m_nPageWidth;
    copy->m_nPageHeight = m_nPageHeight;
    copy->m_nOrientation = m_nOrientation;
    copy->m_fileTime = m_fileTime;
    copy->m_strStoredText = m_strStoredText;
    copy->m_strText3 = m_strText3;
    copy->m_strText5 = m_strText5;
    copy->m_strText6 = m_strText6;
    copy->m_strText8 = m_strText8;
    copy->m_strTitle = m_strTitle;
    copy->m_strName = m_strName;
    copy->m_strComment = m_strComment;
    if (allTexts) {
        copy->m_strText1 = m_strText1;
        copy->m_strText2 = m_strText2;
    }
    return copy;
}

CTemplate* CTemplate::Clone() const {
    CTemplate* copy = NewWithAttributes(true);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_objects.GetNext(pos);
        // Null entries and objects whose Clone gives null are skipped, so the copy can hold fewer
        // objects than this page.
        CDrawObj* clone = object ? object->Clone() : nullptr;
        if (!clone)
            continue;
        copy->m_objects.AddTail(clone);
        // Only pictures and texts are pointed at the new template; other kinds are added without
        // that link.
        if (auto* image = DYNAMIC_DOWNCAST(CDrawImage, clone))
            image->SetTemplate(copy);
        else if (auto* text = DYNAMIC_DOWNCAST(CDrawText, clone))
            text->SetTemplate(copy);
    }
    // Loaded again on the new page, so that its pictures share there.
    copy->ReloadPictures();
    return copy;
}

void CTemplate::ReloadPictures() {
    // All paths are taken off first: a picture still waiting for its file must not be found as the one
    // to share with.
    std::vector<std::pair<CDrawImage*, CString>> pictures;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* image = DYNAMIC_DOWNCAST(CDrawImage, m_objects.GetNext(pos));
        if (!image)
            continue;
        pictures.emplace_back(image, image->GetFilePath());
        image->SetFilePath(CString());
    }
    // Pictures reload in page order, so when SetImageFile looks for a picture to share with, only
    // those earlier in the list have their paths again; an empty path leaves the picture without a
    // file.
    for (auto& [image, path] : pictures) {
        if (!path.IsEmpty())
            image->SetImageFile(path, TRUE);
        // Mat and stencil data are loaded only when not yet loaded, so attachments already in
        // memory are kept as they are.
        if (image->GetMat() && !image->GetMat()->IsLoaded())
            image->GetMat()->LoadData();
        if (image->GetStencil() && !image->GetStencil()->IsLoaded())
            image->GetStencil()->LoadData();
    }
}

CTemplate* CTemplate::CloneForUndo() const {
    CTemplate* copy = NewWithAttributes(false);
    // When any object is not a picture, text or clipart, every object is cloned whole instead;
    // texts 1 and 2 are not taken in either case.
    const bool contentOnly = HasOnlyContentObjects();
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_objects.GetNext(pos);
        if (!contentOnly) {
            if (CDrawObj* clone = object ? object->Clone() : nullptr)
                copy->m_objects.AddTail(clone);
            continue;
        }
        if (auto* image = DYNAMIC_DOWNCAST(CDrawImage, object)) {
            CDrawImage* duplicate = image->Duplicate();
            duplicate->SetTemplate(copy);
            copy->m_objects.AddTail(duplicate);
        } else if (auto* text = DYNAMIC_DOWNCAST(CDrawText, object)) {
            CDrawText* duplicate = text->Duplicate();
            duplicate->SetTemplate(copy);
            copy->m_objects.AddTail(duplicate);
        } else if (CDrawObj* clone = object ? object->Clone() : nullptr) {
            // Clipart is the user's work too: an undo must bring it back.
            copy->m_objects.AddTail(clone);
        }
    }
    return copy;
}

// Null entries and polygons get no frame; each other object becomes an empty picture at its
// position, in its shape when it is a rectangle object, with the state flag set.
CTemplate* CTemplate::CloneAsEmptyFrames() const {
    CTemplate* copy = NewWithAttributes(false);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_objects.GetNext(pos);
        if (!object || object->IsKindOf(RUNTIME_CLASS(CDrawPoly)))
            continue;
        auto* frame = new CDrawImage(object->GetPosition());
        TakeShape(*frame, object);
        frame->SetStateFlag(true);
        frame->SetFilePath(kEmptyFramePath);
        frame->SetTemplate(copy);
        copy->m_objects.AddTail(frame);
    }
    return copy;
}

CTemplate* CTemplate::FillWithPicture(CWorkBitmap* work, CStencil* stencil, CMat* mat, bool flag) const {
    CTemplate* copy = NewWithAttributes(false);
    // Without a working picture the copy has the attributes but no objects.
    if (!work)
        return copy;
    // Cloned once here and passed to every frame; these holders release the clones when the
    // function returns.
    const OwnedPicture original = CloneOf(work->GetOriginalDib());
    const OwnedPicture adjusted = CloneOf(work->GetAdjustedDib());
    const OwnedPicture rotated = CloneOf(work->GetRotatedDib());
    DWORD size = 0;
    // The data block and its size are passed by address to each frame's WriteImageData, and the
    // block is freed at the end if it is still held.
    HGLOBAL data = work->ReadTempFile(&size);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CDrawObj* object = m_objects.GetNext(pos);
        if (!object || object->IsKindOf(RUNTIME_CLASS(CDrawPoly)))
            continue;
        if (object->IsKindOf(RUNTIME_CLASS(CDrawClipart))) {
            // Clipart is cloned as it stands rather than becoming a frame.
            copy->m_objects.AddTail(object->Clone());
            continue;
        }
        auto* image = new CDrawImage(object->GetPosition());
        TakeShape(*image, object);
        image->SetStateFlag(flag);
        image->WriteImageData(&data, &size);
        image->CAdjustImage::CopyFrom(work);
        image->SetTemplate(copy);
        copy->m_objects.AddTail(image);
        if (stencil)
            image->SetStencil(CopyAttachment(stencil));
        if (mat)
            image->SetMat(CopyAttachment(mat));
        image->SetOriginalDib(original.get());
        image->SetAdjustedDib(adjusted.get());
        image->SetRotatedDib(rotated.get());
        image->SetFilePath(work->GetFilePath());
    }
    if (data)
        GlobalFree(data);
    return copy;
}

void CTemplate::TakeImagesFrom(CTemplate* other, IProgressReport* progress) {
    // With no other page, or one holding anything but pictures, texts and clipart, nothing
    // changes, not even the clearing of this page's pictures.
    if (!other || !other->HasOnlyContentObjects())
        return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        if (auto* image = DYNAMIC_DOWNCAST(CDrawImage, m_objects.GetNext(pos)))
            image->Clear();
    }
    if (progress) {
        progress->Open(AppServices().GetAppName());
        // The range is this page's object count, and one step is taken for each object replaced.
        progress->SetRange(0, GetObjectCount());
        progress->SetStep(1.0f);
    }
    // Each frame of this page, head first, takes the next picture of the other page, in the frame's shape
    // with its corners: a picture keeping its own corners showed a round frame with the default's.
    auto place = [&](POSITION frame, CDrawImage* image) {
        CDrawObj* replaced = m_objects.GetAt(frame);
        if (replaced) {
            image->SetPosition(replaced->GetPosition());
            image->SetSavedPosition(replaced->GetPosition());
            TakeShape(*image, replaced);
        }
        image->SetTemplate(this);
        m_objects.SetAt(frame, image);
        // The replaced object is deleted only after its slot points at the new picture.
        delete replaced;
        if (progress)
            progress->StepIt();
    };
    CDrawObjList& theirs = other->GetObjectList();
    POSITION mine = m_objects.GetHeadPosition();
    CDrawImage* lastPlaced = nullptr;
    // Non-picture objects of the other page are skipped; the loop stops as soon as either page
    // runs out, and each moved picture's entry is set to null so the other page no longer holds
    // it.
    for (POSITION pos = theirs.GetHeadPosition(); pos && mine;) {
        const POSITION entry = pos;
        auto* image = DYNAMIC_DOWNCAST(CDrawImage, theirs.GetNext(pos));
        if (!image)
            continue;
        theirs.SetAt(entry, nullptr);
        place(mine, image);
        lastPlaced = image;
        m_objects.GetNext(mine);
    }
    // Objects left after the other page's pictures run out each get a clone of the last one
    // placed: three pictures into five objects leaves the fourth and fifth with clones of the
    // third. With no picture placed, the rest stay as they were after clearing.
    while (mine && lastPlaced) {
        const POSITION frame = mine;
        m_objects.GetNext(mine);
        place(frame, lastPlaced->CloneWithPictures(this));
    }
    if (progress)
        progress->Close();
}
