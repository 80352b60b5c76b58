/*
 * Checks the archive's byte format in both directions, by comparing what a writer puts into a
 * memory file and by reading those or hand-built bytes back. Small serialisable classes supply the
 * objects: a node stores a name and a reference to a leaf, so class tags, new objects and
 * back-references mix in one stream. Leaf and node keep a shared count of live instances, which
 * the fixture expects to be zero after each test. Loading therefore also tests who owns an object:
 * the reader that created it deletes it, and holders of a back-reference do not.
 */
#include "platform/core/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Arrays.h"

namespace {

using Bytes = std::vector<BYTE>;

// Raised by the default constructors and lowered by the destructors of leaf and node. Nothing
// resets it, so a leak in one test also fails the tests that follow in the same process.
int g_liveObjects = 0;

// Two small stored classes; the node refers to other objects so that references interleave.
class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() { ++g_liveObjects; }
    ~CTestLeaf() override { --g_liveObjects; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value;
        } else {
            ar >> m_value;
        }
    }
    WORD m_value = 0;
};
IMPLEMENT_SERIAL(CTestLeaf, CObject, 1)

class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    CTestNode() { ++g_liveObjects; }
    ~CTestNode() override {
        --g_liveObjects;
        // Two loaded nodes can share one leaf, and the nodes the tests build on the stack point at
        // a leaf that is a local variable. In both cases the flag is what prevents a wrong delete.
        if (m_bOwnsLeaf)
            delete m_pLeaf;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_name;
            // The first node to store a leaf writes the whole object; a later one writes just the
            // leaf's index.
            ar << m_pLeaf;
        } else {
            ar >> m_name;
            // isNew tells whether this call created the leaf or found it through a back-reference.
            // The creating read alone takes ownership.
            bool isNew = false;
            m_pLeaf = static_cast<CTestLeaf*>(ar.ReadObject(RUNTIME_CLASS(CTestLeaf), &isNew));
            m_bOwnsLeaf = isNew;
        }
    }
    CString m_name;
    CTestLeaf* m_pLeaf = nullptr;
    bool m_bOwnsLeaf = false;
};
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

class CTestV2 : public CObject {
    // Carries schema 2 so that a stream claiming schema 1 can be refused. It stays out of the live
    // count.
    DECLARE_SERIAL(CTestV2)
};
IMPLEMENT_SERIAL(CTestV2, CObject, 2)

template <typename F>
Bytes Store(F&& write) {
    // The file is declared outside the inner scope so that it outlives the archive writing to it.
    // Its bytes are taken after Close, when the output is complete.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Gives the bare characters without length or terminator; callers put the length in front, such as
// 0x09 0x00 before "CTestLeaf".
Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class ArchiveTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are destroyed, so stack objects no longer count. A
    // positive number means a leak, a negative one a second delete.
    void TearDown() override { EXPECT_EQ(g_liveObjects, 0) << "objects leaked or freed twice"; }
};

}  // namespace

TEST_F(ArchiveTest, IntegersAreLittleEndian) {
    Bytes b = Store([](CArchive& ar) {
        // The fields take 1 + 2 + 4 + 4 + 2 + 8 + 4 = 25 bytes with no padding between them. The
        // short -2 is 0xFFFE and so appears as FE FF.
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << 0x789ABCDE
           << static_cast<DWORD>(0x01020304) << static_cast<short>(-2) << 1.0 << 0.5f;
    });
    EXPECT_EQ(b,
              (Bytes{0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF,
                     0,    0,    0,    0,    0,    0,    0xF0, 0x3F, 0,    0,    0,    0x3F}));
    CMemFile in(b);
    CArchive ar(&in, CArchive::load);
    BYTE b1;
    WORD w;
    int i;
    DWORD d;
    short s;
    double x;
    float f;
    ar >> b1 >> w >> i >> d >> s >> x >> f;
    EXPECT_EQ(b1, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(i, static_cast<int>(0x789ABCDE));
    EXPECT_EQ(d, 0x01020304u);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

TEST_F(ArchiveTest, StringLengthForms) {
    struct Case {
        int length;
        Bytes prefix;
    };
    // The lengths sit on both sides of each change of form. Up to 254 one byte is enough; 255
    // needs 0xFF and a word. A word of 0xFFFE would be taken for the wide string marker, so that
    // length already moves on to 0xFF, 0xFFFF and a double word. 70000 is 0x00011170, stored as 70
    // 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString s(std::string(c.length, 'x'));
        Bytes b = Store([&](CArchive& ar) { ar << s; });
        ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(b.begin(), b.begin() + c.prefix.size()), c.prefix) << c.length;
        CMemFile in(b);
        CArchive ar(&in, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, s) << c.length;
    }
}

TEST_F(ArchiveTest, GbkTextIsStoredAsItsBytes) {
    // The length counts bytes, not characters: three characters of two bytes each give 6.
    Bytes b = Store([](CArchive& ar) { ar << CString(u8"液晶屏"); });
    EXPECT_EQ(b, (Bytes{6, 0xD2, 0xBA, 0xBE, 0xA7, 0xC6, 0xC1}));
}

TEST_F(ArchiveTest, ReadsWideStringMarker) {
    // 0xFF 0xFFFE announces UTF-16; here two characters, 'A' and U+6DB2.
    Bytes b{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0xB2, 0x6D};
    CMemFile in(b);
    CArchive ar(&in, CArchive::load);
    CString s;
    ar >> s;
    // The count of 2 is in 16-bit units, so four bytes are read. U+6DB2 becomes the GBK pair D2
    // BA, which leaves a string of three bytes.
    EXPECT_EQ(s, "A\xD2\xBA");
}

TEST_F(ArchiveTest, CountForms) {
    // Unlike a string length, a count has no wide marker to avoid, so 0xFFFE still fits the short
    // form. Only 0xFFFF is the escape to a double word, and must itself be written in the long
    // form.
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFE); }), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFF); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0x12345); }),
              (Bytes{0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}));
    CMemFile in(Bytes{0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00, 0x05, 0x00});
    CArchive ar(&in, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 0x12345u);
    // The second count is found only if the long form consumed exactly six bytes.
    EXPECT_EQ(ar.ReadCount(), 5u);
}

TEST_F(ArchiveTest, ClassesAndObjectsShareOneIndex) {
    CTestLeaf leaf;
    leaf.m_value = 0x0A0B;
    CTestNode first, second;
    first.m_name = "a";
    first.m_pLeaf = &leaf;
    second.m_name = "b";
    second.m_pLeaf = &leaf;
    // An object gets its index before its body is written: first takes 2, and the leaf's class
    // inside it takes 3. The second node needs only 0x8001, the class flag plus index 1, and both
    // later uses of the leaf are 0x0004. Null is 0x0000 and takes no index.
    Bytes b = Store(
        [&](CArchive& ar) { ar << &first << &second << static_cast<CObject*>(nullptr) << &leaf; });
    // Index 1: class CTestNode, 2: first, 3: class CTestLeaf, 4: leaf, 5: second.
    Bytes expected = Cat({
        {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00},
        Text("CTestNode"),
        {0x01, 'a'},
        {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00},
        Text("CTestLeaf"),
        {0x0B, 0x0A},
        {0x01, 0x80},
        {0x01, 'b'},
        {0x04, 0x00},
        {0x00, 0x00},
        {0x04, 0x00},
    });
    EXPECT_EQ(b, expected);

    CMemFile in(b);
    CArchive ar(&in, CArchive::load);
    CTestNode* a = nullptr;
    CTestNode* c = nullptr;
    // Starts as a non-null value so that the check below proves the read stored a null.
    CObject* null = reinterpret_cast<CObject*>(1);
    CTestLeaf* l = nullptr;
    ar >> a >> c;
    null = ar.ReadObject(nullptr);
    ar >> l;
    // Ownership is taken before the first ASSERT, which returns from the test on failure and would
    // otherwise leak the nodes. The leaf in l gets no owner of its own because a deletes it.
    const std::unique_ptr<CTestNode> ownA(a), ownC(c);  // the first owns the leaf
    ASSERT_TRUE(a && c && l);
    EXPECT_EQ(null, nullptr);
    EXPECT_EQ(a->m_name, "a");
    EXPECT_EQ(c->m_name, "b");
    EXPECT_EQ(a->m_pLeaf, l);
    EXPECT_EQ(c->m_pLeaf, l);
    EXPECT_TRUE(a->m_bOwnsLeaf);
    EXPECT_FALSE(c->m_bOwnsLeaf);
    EXPECT_EQ(l->m_value, 0x0A0B);
}

TEST_F(ArchiveTest, BigIndicesUseTheLongForms) {
    // Index 1 is the leaf class and the leaves take 2..0x8002, so a back-reference to the
    // last leaf and a reference to a class seen after it need the long forms.
    std::vector<CTestLeaf> leaves(0x8001);
    CTestNode node1, node2;
    Bytes b = Store([&](CArchive& ar) {
        for (auto& leaf : leaves)
            ar << &leaf;
        ar << &leaves.back() << &node1 << &node2;
    });
    // The first leaf costs 6 + 9 + 2 = 17 bytes with its class name; each later one is a two-byte
    // class reference and a two-byte value.
    const size_t leafRecords = 17 + (leaves.size() - 1) * 4;
    const size_t node1Record = 6 + 9 + 1 + 2;
    ASSERT_EQ(b.size(), leafRecords + 6 + node1Record + 6 + 1 + 2);
    auto at = [&](size_t offset) { return Bytes(b.begin() + offset, b.begin() + offset + 6); };
    // The last leaf has index 0x8002. As a plain word its high bit would make it a class
    // reference, so 0x7FFF announces a double word instead.
    EXPECT_EQ(at(leafRecords), (Bytes{0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}));
    // The node class has index 0x8003. In the long form the class flag moves to the top bit,
    // giving 0x80008003.
    EXPECT_EQ(at(leafRecords + 6 + node1Record), (Bytes{0xFF, 0x7F, 0x03, 0x80, 0x00, 0x80}));

    CMemFile in(b);
    CArchive ar(&in, CArchive::load);
    std::vector<CObject*> read;
    for (size_t i = 0; i < leaves.size() + 3; ++i)
        read.push_back(ar.ReadObject(nullptr));
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(read[leaves.size()], read[leaves.size() - 1]);
    EXPECT_NE(dynamic_cast<CTestNode*>(read.back()), nullptr);
    // The entry at leaves.size() is the back-reference to the last leaf, so it is skipped here;
    // deleting it too would free that leaf twice.
    for (size_t i = 0; i < leaves.size(); ++i)
        delete read[i];
    delete read[leaves.size() + 1];
    delete read[leaves.size() + 2];
}

// The writer uses the short 0x8001 for such a low index, so these bytes are built by hand. The
// reader has to accept 0x80000001 as the same class and create a second, separate leaf.
TEST_F(ArchiveTest, BigClassTagReadsBack) {
    // A class reference with index 1 written in the long form.
    Bytes b = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00},
                   Text("CTestLeaf"),
                   {0x01, 0x00},
                   {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80},
                   {0x02, 0x00}});
    CMemFile in(b);
    CArchive ar(&in, CArchive::load);
    CTestLeaf* a = nullptr;
    CTestLeaf* c = nullptr;
    ar >> a >> c;
    const std::unique_ptr<CTestLeaf> ownA(a), ownC(c);
    ASSERT_TRUE(a && c);
    EXPECT_NE(a, c);
    EXPECT_EQ(c->m_value, 2);
}

TEST_F(ArchiveTest, MalformedReferencesFail) {
    struct Case {
        const char* what;
        Bytes bytes;
        CArchiveException::Cause cause;
    };
    // CTestV2 is not a leaf either, yet badSchema is expected, so the schema must be judged before
    // the kind of class. In the case of an object reference to a class, the first leaf loads
    // properly and the failure comes from the second reference, whose index 1 belongs to the
    // class.
    const Case cases[] = {
        {"unknown class", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00}, Text("CNo")}),
         CArchiveException::badClass},
        {"wrong schema", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CTestV2")}),
         CArchiveException::badSchema},
        {"class index not yet seen", {0x05, 0x80}, CArchiveException::badIndex},
        {"object index not yet seen", {0x03, 0x00}, CArchiveException::badIndex},
        {"object reference to a class",
         Cat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CTestLeaf"), {0x01, 0x00}, {0x01, 0x00}}),
         CArchiveException::badIndex},
        {"class name too long", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}, Bytes(64, 'C')}),
         CArchiveException::badClass},
        {"class of the wrong kind",
         Cat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CTestNode"), {0x00}, {0x00, 0x00}}),
         CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        CMemFile in(c.bytes);
        CArchive ar(&in, CArchive::load);
        CTestLeaf* first = nullptr;
        CTestLeaf* second = nullptr;
        try {
            ar >> first >> second;
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
        // A pointer the failed read never reached is still null, which delete accepts. A leaf
        // loaded before the exception is freed here.
        delete first;
        delete second;
    }
}

TEST_F(ArchiveTest, EveryTruncationFailsCleanly) {
    CTestLeaf leaf;
    leaf.m_value = 7;
    CTestNode n1, n2;
    n1.m_name = CString(u8"页面");
    n1.m_pLeaf = &leaf;
    // Longer than 254, so that some cuts fall inside the three-byte length FF 2C 01.
    n2.m_name = std::string(300, 'n').c_str();
    n2.m_pLeaf = &leaf;
    CObArray arr;
    arr.Add(&n1);
    arr.Add(&n2);
    arr.Add(&leaf);
    arr.Add(nullptr);
    CStringArray names;
    names.Add("x");
    names.Add(CString(u8"液晶"));
    Bytes full = Store([&](CArchive& ar) {
        arr.Serialize(ar);
        names.Serialize(ar);
        ar << 42;
    });

    const int before = g_liveObjects;
    // Stops one short of the full size, so at least the last byte of the closing integer is
    // missing and every length has to throw.
    for (size_t len = 0; len < full.size(); ++len) {
        CMemFile in(Bytes(full.begin(), full.begin() + len));
        CArchive ar(&in, CArchive::load);
        CObArray back;
        CStringArray backNames;
        int tail = 0;
        EXPECT_THROW(
            {
                back.Serialize(ar);
                backNames.Serialize(ar);
                ar >> tail;
            },
            CArchiveException)
            << "length " << len;
        // An array read completely is its reader's: the two nodes (the first owns the leaf).
        if (back.GetSize() == 4) {
            delete back[0];
            delete back[1];
        }
        // Nothing is deleted above when the array itself failed to load, so this also demands that
        // a failed read frees the objects it had created. Stopping at the first mismatch avoids
        // repeating it for every later length.
        ASSERT_EQ(g_liveObjects, before) << "length " << len;
    }

    CMemFile in(full);
    CArchive ar(&in, CArchive::load);
    CObArray back;
    // The two nodes are the reader's; the first owns the leaf, which it read first.
    struct Nodes {
        CObArray& arr;
        // Declared after the array, the guard is destroyed before it and can still reach the
        // elements. It also runs when an ASSERT below leaves the test early.
        ~Nodes() {
            if (arr.GetSize() == 4) {
                delete arr[0];
                delete arr[1];
            }
        }
    } const nodes{back};
    CStringArray backNames;
    int tail = 0;
    back.Serialize(ar);
    backNames.Serialize(ar);
    ar >> tail;
    EXPECT_EQ(tail, 42);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(back[3], nullptr);
    // The third element is the shared leaf itself, not a copy, which is why the guard deletes only
    // the two nodes.
    EXPECT_EQ(static_cast<CTestNode*>(back[1])->m_pLeaf, back[2]);
    EXPECT_EQ(backNames[1], CString(u8"液晶"));
}

TEST_F(ArchiveTest, AbsurdCountsAndLengthsFailBeforeAllocating) {
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},              // object array of 2^31 entries
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02},  // string of 4 GiB
    };
    {
        CMemFile in(cases[0]);
        CArchive ar(&in, CArchive::load);
        CObArray arr;
        EXPECT_THROW(arr.Serialize(ar), CArchiveException);
    }
    {
        CMemFile in(cases[1]);
        CArchive ar(&in, CArchive::load);
        CString s;
        EXPECT_THROW(ar >> s, CArchiveException);
    }
    {
        // Announces 0x40000000 bytes with none following. Only a CArchiveException passes, so an
        // allocation failure escaping from the array would fail the test.
        CMemFile in(Bytes{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40});
        CArchive ar(&in, CArchive::load);
        CByteArray bytes;
        EXPECT_THROW(bytes.Serialize(ar), CArchiveException);
    }
}

TEST_F(ArchiveTest, ArraysRoundTrip) {
    CByteArray b;
    b.Add(1);
    b.Add(2);
    CWordArray w;
    w.Add(0x1234);
    CDWordArray d;
    d.Add(0xA1B2C3D4);
    Bytes bytes = Store([&](CArchive& ar) {
        b.Serialize(ar);
        w.Serialize(ar);
        d.Serialize(ar);
    });
    // Each array starts with a word holding its number of elements, not bytes: the single double
    // word is preceded by 1, not 4.
    EXPECT_EQ(bytes, (Bytes{2, 0, 1, 2, 1, 0, 0x34, 0x12, 1, 0, 0xD4, 0xC3, 0xB2, 0xA1}));
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CByteArray b2;
    CWordArray w2;
    CDWordArray d2;
    b2.Serialize(ar);
    w2.Serialize(ar);
    d2.Serialize(ar);
    EXPECT_EQ(b2.vec(), b.vec());
    EXPECT_EQ(w2.vec(), w.vec());
    EXPECT_EQ(d2.vec(), d.vec());
}

TEST_F(ArchiveTest, GeometryIsStoredAsLongs) {
    Bytes b = Store([](CArchive& ar) { ar << CRect(1, -1, 3, 4) << CPoint(5, 6); });
    // The order is left, top, right, bottom, then x and y, four bytes each; -1 fills its four
    // bytes with FF.
    EXPECT_EQ(b, (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0,
                        4, 0, 0, 0, 5,    0,    0,    0,    6, 0, 0, 0}));
}
