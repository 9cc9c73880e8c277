/*
 * Tests runtime class information on a chain CBox, CFigure, CObject plus an unrelated CLabel,
 * declared with the dynamic or dyncreate macros. The tests check kind checks along the base chain,
 * creation by class record, checked downcasts and the by-name registry. Only dyncreate classes can
 * be created. Lookup by name finds only records that have been registered.
 */
#include "platform/base/Object.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CFigure : public CObject {
    DECLARE_DYNAMIC(CFigure)
};
class CBox : public CFigure {
    DECLARE_DYNCREATE(CBox)
};
class CLabel : public CObject {
    DECLARE_DYNCREATE(CLabel)
};

// Each IMPLEMENT macro names the base class; IsKindOf walks these links from the object's own
// class upward.
IMPLEMENT_DYNAMIC(CFigure, CObject)
IMPLEMENT_DYNCREATE(CBox, CFigure)
IMPLEMENT_DYNCREATE(CLabel, CObject)

TEST(RuntimeClassTest, KindFollowsTheBaseChain) {
    CBox box;
    const CObject& object = box;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CBox));
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CBox");
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CBox)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CFigure)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CLabel)));
    // Neither macro makes a class serializable.
    EXPECT_FALSE(object.IsSerializable());
}

TEST(RuntimeClassTest, CreatesOnlyDynamicallyCreatableClasses) {
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CBox)->CreateObject());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CBox)));
    // CFigure is declared dynamic only, so it has no creator and CreateObject returns null.
    EXPECT_EQ(RUNTIME_CLASS(CFigure)->CreateObject(), nullptr);
}

TEST(RuntimeClassTest, DowncastsCheckTheClass) {
    CBox box;
    CLabel label;
    CObject* boxObject = &box;
    CObject* labelObject = &label;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CFigure, boxObject), &box);
    // A checked downcast gives null for an object of another kind and for a null pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CFigure, labelObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CFigure, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CBox, boxObject), &box);
}

TEST(RuntimeClassTest, RegistryFindsOnlySerializableClassesByExactName) {
    // CBox has dyncreate support but was never registered, so lookup by name does not find it, and
    // a null name gives null.
    EXPECT_EQ(CRuntimeClass::FromName("CBox"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // A hand-built class record. Its registration lasts as long as the CClassRegistration object,
    // so the name is found inside the block and gone after it. Names match byte for byte, case
    // included.
    CRuntimeClass scratch = {"CScratchRecord", 8, 3, nullptr, RUNTIME_CLASS(CObject), nullptr};
    {
        CClassRegistration registration(&scratch);
        EXPECT_EQ(CRuntimeClass::FromName("CScratchRecord"), &scratch);
        EXPECT_EQ(CRuntimeClass::FromName("cscratchrecord"), nullptr);
    }
    EXPECT_EQ(CRuntimeClass::FromName("CScratchRecord"), nullptr);
}

} // namespace
