/*
 * Checks an XML element API through the xmltest helpers, parsing small documents, changing them
 * and often saving and parsing again to see that the change survives. Attribute names are expected
 * to match without regard to case, and a set takes over both the old value and the old spelling.
 * Values must come back literally, minus characters XML cannot carry. Children are reached by
 * collection index and by next-sibling walks, and the TagsOf and TagsWalked helpers let the tests
 * compare both ways. AddChild and RemoveChild are checked for index rules, refusals and moves, and
 * held elements must stay usable after removal or reload.
 */
#include "tests/platform/xml/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each case writes an attribute under one spelling and reads it back under another; the case name
// is streamed into every assertion so a failure shows which spelling pair broke.
TEST(XmlElementTest, AttributeNamesMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"IndexWrittenCapitalisedReadLowerCase", "Producer", "producer"},
        {"HrefLookedUpInCapitals", "href", "HREF"},
        {"UmlautNames", "Größe", "GRÖßE"},
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps an attribute set by an earlier case from answering a
        // later lookup.
        const xmltest::DocumentPtr document = xmltest::Parse("<a/>");
        const xmltest::ElementPtr root(document->GetRoot());
        ASSERT_TRUE(root->SetAttribute(c.written, "Wert")) << c.name;
        EXPECT_EQ(xmltest::Attribute(root.Get(), c.read), "Wert") << c.name;
        // It holds after writing and reading the document, too.
        const xmltest::DocumentPtr reread = xmltest::Parse(xmltest::Save(document.Get()));
        // The reread document is a separate object, so the match must come from the saved text and
        // not from state kept in the first document.
        EXPECT_EQ(xmltest::Attribute(xmltest::ElementPtr(reread->GetRoot()).Get(), c.read), "Wert") << c.name;
    }
}

// Setting through a lower-case name must overwrite the value where the attribute already stands,
// not append a second one, and the saved text then carries the new spelling in the original order.
TEST(XmlElementTest, SettingReplacesAnyCaseInPlaceAndTakesTheNewSpelling) {
    const xmltest::DocumentPtr document =
        xmltest::Parse("<PROPERTY Producer=\"DS\" Title=\"Alt\" description=\"d\"/>");
    const xmltest::ElementPtr property(document->GetRoot());
    ASSERT_TRUE(property->SetAttribute("producer", "Neu"));
    ASSERT_TRUE(property->SetAttribute("title", "Titel"));
    ASSERT_TRUE(property->SetAttribute("description", "e"));
    // Searching the saved text rather than reading attributes back proves both the position and
    // the spelling; the whole saved document is printed on failure.
    EXPECT_NE(
        xmltest::Save(document.Get()).find("<PROPERTY producer=\"Neu\" title=\"Titel\" description=\"e\"/>"),
        std::string::npos)
        << xmltest::Save(document.Get());
}

// The parsed element holds HREF and href; a read returns the first in document order, and a later
// set under a third spelling keeps that first position and drops the second copy.
TEST(XmlElementTest, DuplicateSpellingsFromAFileCollapseToOne) {
    const xmltest::DocumentPtr document = xmltest::Parse("<OBJECT HREF=\"eins\" x=\"1\" href=\"zwei\"/>");
    const xmltest::ElementPtr object(document->GetRoot());
    EXPECT_EQ(xmltest::Attribute(object.Get(), "href"), "eins") << "the first of them is read";
    ASSERT_TRUE(object->SetAttribute("Href", "drei"));
    EXPECT_NE(xmltest::Save(document.Get()).find("<OBJECT Href=\"drei\" x=\"1\"/>"), std::string::npos)
        << xmltest::Save(document.Get());
}

// Each value is set, saved and parsed again, so a value whose saved form is not well-formed shows
// up as a parse result other than S_OK.
TEST(XmlElementTest, ValuesAreLiteralAndKeepOnlyCharactersXmlCanCarry) {
    struct Case {
        const char* name;
        std::string_view value;
        const char* read;
    };
    const Case cases[] = {
        {"EntityLookalikesStayText", "&amp; &#65; &lt;", "&amp; &#65; &lt;"},
        {"LineBreaksAndTabsKept", "a\r\nb\tc\rd", "a\r\nb\tc\rd"},
        {"ControlCharactersLeftOut",
         std::string_view("a\x01"
                          "b\0c\x1F"
                          "d",
                          7),
         "abcd"},
        {"NonCharactersLeftOut", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
        {"Windows1252StringReadAsSuch",
         "Gr\xFC\xDF"
         "e",
         "Grüße"},
    };
    for (const Case& c : cases) {
        const xmltest::DocumentPtr document = xmltest::Parse("<a/>");
        ASSERT_TRUE(xmltest::ElementPtr(document->GetRoot())->SetAttribute("v", CString(c.value))) << c.name;
        HRESULT result;
        const xmltest::DocumentPtr reread = xmltest::Parse(xmltest::Save(document.Get()), &result);
        // On a failed parse the reread document's error text is appended, which shows what the
        // parser expected at the point where it stopped.
        ASSERT_EQ(result, S_OK) << c.name << ": " << reread->GetError().expected;
        EXPECT_EQ(xmltest::Attribute(xmltest::ElementPtr(reread->GetRoot()).Get(), "v"), c.read) << c.name;
    }
}

// Covers an empty name, one with a space, one starting with a digit and one holding a control
// byte; both attribute setting and element creation must refuse each.
TEST(XmlElementTest, RefusesNamesThatAreNotXmlNames) {
    const xmltest::DocumentPtr document = xmltest::Parse("<a/>");
    const xmltest::ElementPtr root(document->GetRoot());
    for (const char* name : {"", "zwei worte", "1st", "a\x01"}) {
        EXPECT_FALSE(root->SetAttribute(name, "x")) << name;
        EXPECT_FALSE(xmltest::ElementPtr(document->CreateElement(kXmlElementType, name))) << name;
    }
    // Any element type other than kXmlElementType is refused, even with a valid tag name.
    EXPECT_FALSE(xmltest::ElementPtr(document->CreateElement(kXmlElementType + 1, "TEXT")))
        << "only plain elements";
    // The refused calls must leave no trace: the saved text has the root right after the UTF-8
    // declaration line, so the find position equals the declaration's length.
    EXPECT_EQ(xmltest::Save(document.Get()).find("<a/>"),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
}

// Lists element children by index, each tag followed by a space, so no children gives an empty
// string and three gives "A B C ".
std::string TagsOf(CXmlElement* parent) {
    const xmltest::CollectionPtr children(parent->GetChildren());
    std::string tags;
    for (long i = 0; i < children->GetLength(); ++i)
        tags += xmltest::ElementPtr(children->ItemByIndex(i))->GetTagName().str() + " ";
    return tags;
}

// The tags met walking the element children from the first one to the next sibling each time.
std::string TagsWalked(CXmlElement* parent) {
    const xmltest::CollectionPtr children(parent->GetChildren());
    std::string tags;
    // Starting from index 0 of an empty collection yields an empty pointer, so the loop body never
    // runs and the result is empty, matching TagsOf.
    for (xmltest::ElementPtr item(children->ItemByIndex(0)); item;
         item = xmltest::ElementPtr(item->GetNextSibling()))
        tags += item->GetTagName().str() + " ";
    return tags;
}

// Text, comments and processing instructions between elements must be skipped, and a walk must
// stay on one level rather than descending into grandchildren.
TEST(XmlElementTest, NextSiblingWalksTheElementChildrenInOrder) {
    struct Case {
        const char* name;
        const char* xml;
        const char* tags;
    };
    const Case cases[] = {
        {"NoChildren", "<r>nur Text</r>", ""},
        {"OneChild", "<r><A/></r>", "A "},
        {"TextCommentsAndInstructionsSkipped", "<r>text<A/><!-- c --><B/> <?pi x?><C/>tail</r>", "A B C "},
        {"GrandchildrenNotEntered", "<r><A><A1/><A2/></A><B><B1/></B></r>", "A B "},
        {"SameNamesKeptApart", "<r><X/><X/><X/></r>", "X X X "},
    };
    for (const Case& c : cases) {
        const xmltest::DocumentPtr document = xmltest::Parse(c.xml);
        const xmltest::ElementPtr root(document->GetRoot());
        EXPECT_EQ(TagsWalked(root.Get()), c.tags) << c.name;
        EXPECT_EQ(TagsWalked(root.Get()), TagsOf(root.Get()))
            << c.name << ": the walk meets what indexes give";
    }
    // The second half checks the walk against a tree being changed while element objects are held.
    const xmltest::DocumentPtr document = xmltest::Parse("<r><A/><B/><C/></r>");
    const xmltest::ElementPtr root(document->GetRoot());
    EXPECT_FALSE(xmltest::ElementPtr(root->GetNextSibling())) << "the root has no element beside it";
    const xmltest::CollectionPtr children(root->GetChildren());
    const xmltest::ElementPtr a(children->ItemByIndex(0));
    const xmltest::ElementPtr b(a->GetNextSibling());
    // Comparing raw pointers checks object identity, not just equal tag names.
    EXPECT_EQ(b.Get(), xmltest::ElementPtr(children->ItemByIndex(1)).Get())
        << "one element object for each node";
    ASSERT_TRUE(root->RemoveChild(b.Get()));
    EXPECT_EQ(xmltest::ElementPtr(a->GetNextSibling())->GetTagName(), "C")
        << "the walk follows the tree as it is now";
    EXPECT_FALSE(xmltest::ElementPtr(b->GetNextSibling())) << "a removed element stands alone";
    // Re-adding the removed element at index 0 must also relink its siblings, giving "B A C ".
    ASSERT_TRUE(root->AddChild(b.Get(), 0));
    EXPECT_EQ(TagsWalked(root.Get()), "B A C ");
}

// The index counts only element children, so index 2 lands before C even though text and a comment
// sit among the elements; an index at or beyond the count, or negative, appends.
TEST(XmlElementTest, AddChildInsertsBeforeTheElementAtTheIndex) {
    struct Case {
        const char* name;
        long index;
        const char* tags;
    };
    const Case cases[] = {
        {"AtZeroGoesFirst", 0, "NEW A B C "},   {"InTheMiddle", 2, "A B NEW C "},
        {"AtTheCountAppends", 3, "A B C NEW "}, {"PastTheEndAppends", 99, "A B C NEW "},
        {"NegativeAppends", -1, "A B C NEW "},
    };
    for (const Case& c : cases) {
        // Text and comments between the elements are not counted.
        const xmltest::DocumentPtr document = xmltest::Parse("<r>text<A/><!-- c --><B/> <C/></r>");
        const xmltest::ElementPtr root(document->GetRoot());
        const xmltest::ElementPtr added(document->CreateElement(kXmlElementType, "NEW"));
        ASSERT_TRUE(root->AddChild(added.Get(), c.index)) << c.name;
        EXPECT_EQ(TagsOf(root.Get()), c.tags) << c.name;
    }
}

// Adding each new element at index i, where i equals the current child count, appends it, so
// indexes 0, 1 and 2 end up holding href values 0, 1 and 2.
TEST(XmlElementTest, IndexesZeroOneTwoKeepTheOrderOfAdding) {
    const xmltest::DocumentPtr document = xmltest::Parse("<OBJECTS/>");
    const xmltest::ElementPtr objects(document->GetRoot());
    for (long i = 0; i < 3; ++i) {
        const xmltest::ElementPtr object(document->CreateElement(kXmlElementType, "OBJECT"));
        object->SetAttribute("href", CString(std::to_string(i)));
        objects->AddChild(object.Get(), i);
    }
    const xmltest::CollectionPtr children(objects->GetChildren());
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(xmltest::Attribute(xmltest::ElementPtr(children->ItemByIndex(i)).Get(), "href"),
                  CString(std::to_string(i)));
}

// Each refused AddChild must leave the tree as parsed, which the check for "A B " confirms before
// the one accepted move.
TEST(XmlElementTest, AddChildMovesAndRefusesWhatWouldBreakTheTree) {
    const xmltest::DocumentPtr document = xmltest::Parse("<r><A><A1/></A><B/></r>");
    const xmltest::DocumentPtr other = xmltest::Parse("<x/>");
    const xmltest::ElementPtr root(document->GetRoot());
    const xmltest::ElementPtr a = xmltest::Child(root.Get(), "A");
    const xmltest::ElementPtr a1 = xmltest::Child(a.Get(), "A1");
    const xmltest::ElementPtr b = xmltest::Child(root.Get(), "B");

    EXPECT_FALSE(a1->AddChild(a.Get(), -1)) << "an ancestor into its descendant";
    EXPECT_FALSE(a->AddChild(a.Get(), -1)) << "an element into itself";
    EXPECT_FALSE(b->AddChild(root.Get(), -1)) << "the root";
    EXPECT_FALSE(root->AddChild(xmltest::ElementPtr(other->GetRoot()).Get(), -1))
        << "an element of another document";
    EXPECT_FALSE(root->AddChild(nullptr, -1));
    EXPECT_EQ(TagsOf(root.Get()), "A B ");

    // A move detaches A1 from A, so A is left with no element children and B gains A1.
    EXPECT_TRUE(b->AddChild(a1.Get(), 0)) << "moves";
    EXPECT_EQ(TagsOf(a.Get()), "");
    EXPECT_EQ(TagsOf(b.Get()), "A1 ");
}

// Removal unlinks a subtree without destroying it; the held collection, element and subtree must
// all reflect the new tree at once.
TEST(XmlElementTest, RemovedChildStaysUsableAndCanComeBack) {
    const xmltest::DocumentPtr document =
        xmltest::Parse("<ALBUM><PROPERTY/><OBJECTS><OBJECT href=\"1\"/></OBJECTS></ALBUM>");
    const xmltest::ElementPtr root(document->GetRoot());
    const xmltest::CollectionPtr children(root->GetChildren());
    const xmltest::ElementPtr objects(children->ItemByName("OBJECTS"));
    const xmltest::ElementPtr object = xmltest::Child(objects.Get(), "OBJECT");

    EXPECT_FALSE(objects->RemoveChild(root.Get())) << "not its child";
    EXPECT_TRUE(root->RemoveChild(objects.Get()));
    EXPECT_FALSE(root->RemoveChild(objects.Get())) << "already removed";
    // GetLength drops from 2 to 1 without fetching the collection again.
    EXPECT_EQ(children->GetLength(), 1) << "the collection is live";
    EXPECT_FALSE(xmltest::ElementPtr(children->ItemByName("OBJECTS")));
    EXPECT_EQ(xmltest::Attribute(object.Get(), "href"), "1") << "a held element of the removed subtree";

    EXPECT_TRUE(root->AddChild(objects.Get(), 0));
    // Re-adding at index 0 puts OBJECTS before PROPERTY, and its OBJECT child comes back with it.
    EXPECT_EQ(TagsOf(root.Get()), "OBJECTS PROPERTY ");
    EXPECT_EQ(xmltest::Attribute(
                  xmltest::ElementPtr(xmltest::CollectionPtr(objects->GetChildren())->ItemByIndex(0)).Get(),
                  "href"),
              "1");
}

// Elements held in pointers declared outside the block must keep working after the document is
// gone and after Load has replaced its content.
TEST(XmlElementTest, HeldElementsOutliveTheirDocumentAndItsContent) {
    xmltest::ElementPtr oldRoot;
    xmltest::ElementPtr removed;
    xmltest::ElementPtr created;
    {
        const xmltest::DocumentPtr document = xmltest::Parse("<a v=\"alt\"><b v=\"weg\"/></a>");
        oldRoot = xmltest::ElementPtr(document->GetRoot());
        removed = xmltest::Child(oldRoot.Get(), "b");
        oldRoot->RemoveChild(removed.Get());
        created = xmltest::ElementPtr(document->CreateElement(kXmlElementType, "neu"));
        ASSERT_EQ(document->Load("<c/>", 4), S_OK);
        EXPECT_EQ(xmltest::ElementPtr(document->GetRoot())->GetTagName(), "c");
        // The created element belongs to the content that Load replaced, so the new root refuses
        // it while the old root, later on, accepts it.
        EXPECT_FALSE(xmltest::ElementPtr(document->GetRoot())->AddChild(created.Get(), -1))
            << "belongs to the old content";
    }
    EXPECT_EQ(xmltest::Attribute(oldRoot.Get(), "v"), "alt");
    EXPECT_EQ(xmltest::Attribute(removed.Get(), "v"), "weg");
    EXPECT_TRUE(oldRoot->AddChild(created.Get(), -1));
    EXPECT_EQ(TagsOf(oldRoot.Get()), "neu ");
}

// Text between elements is not counted, so three element children remain.
TEST(XmlElementTest, CollectionFindsByNameAndIndex) {
    const xmltest::DocumentPtr document = xmltest::Parse("<r><X n=\"1\"/>text<Y/><X n=\"2\"/></r>");
    const xmltest::CollectionPtr children(xmltest::ElementPtr(document->GetRoot())->GetChildren());
    EXPECT_EQ(children->GetLength(), 3);
    EXPECT_EQ(xmltest::Attribute(xmltest::ElementPtr(children->ItemByName("X")).Get(), "n"), "1")
        << "the first of that name";
    // Unlike attribute names, tag names match only in their exact case.
    EXPECT_FALSE(xmltest::ElementPtr(children->ItemByName("x"))) << "tag names keep their case";
    EXPECT_FALSE(xmltest::ElementPtr(children->ItemByName("Z")));
    EXPECT_EQ(xmltest::ElementPtr(children->ItemByIndex(1))->GetTagName(), "Y");
    // Index 3 equals the count and -1 is negative; both give an empty pointer rather than wrapping
    // or appending.
    EXPECT_FALSE(xmltest::ElementPtr(children->ItemByIndex(3)));
    EXPECT_FALSE(xmltest::ElementPtr(children->ItemByIndex(-1)));
}

} // namespace
