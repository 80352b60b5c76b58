// The device profile file is an object array of one stored class; its bytes show the object
// tags of an archive in their simplest form.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Arrays.h"

namespace {

// The order in Serialize is the file's order and differs from the order of the declarations, so
// fields may be moved in the class but not in the stream.
class CDeviceObj : public CObject {
    DECLARE_SERIAL(CDeviceObj)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Bit 0x4000 of the height says that two more fields follow the colour number, so a
            // height must stay below 16384 to survive the trip.
            ar << m_strName << m_nLcdWidth << (m_nLcdHeight | 0x4000) << m_dPhyWidth << m_dPhyHeight
               << m_bBitmap << m_nColorNum << m_iFlashPageMode << m_iCmdMode;
        } else {
            ar >> m_strName >> m_nLcdWidth >> m_nLcdHeight >> m_dPhyWidth >> m_dPhyHeight >>
                m_bBitmap >> m_nColorNum;
            // A record without the bit ends at the colour number; reading on would consume the
            // start of the next object. The two fields then keep their present values.
            if (m_nLcdHeight & 0x4000) {
                ar >> m_iFlashPageMode >> m_iCmdMode;
                m_nLcdHeight &= 0x3FFF;
            }
        }
    }
    CString m_strName;
    double m_dPhyWidth = 0, m_dPhyHeight = 0;
    int m_nLcdWidth = 0, m_nLcdHeight = 0, m_nColorNum = 0, m_bBitmap = 0;
    int m_iFlashPageMode = 0, m_iCmdMode = 0;
};
IMPLEMENT_SERIAL(CDeviceObj, CObject, 1)

}  // namespace

TEST(DeviceFileExample, TwoProfilesCarryOneClassTagAndOneReference) {
    CDeviceObj a, b;
    a.m_strName = "A";
    a.m_nLcdWidth = 800;
    a.m_nLcdHeight = 480;
    b.m_strName = "B";
    CObArray list;
    list.Add(&a);
    list.Add(&b);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        ar.Close();
    }
    const auto& bytes = file.Data();
    // Two elements, a new class with schema 1 and a name of 10 characters, then the first object's
    // name: 20 bytes in all.
    const std::vector<BYTE> head{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C',  'D',
                                 'e',  'v',  'i',  'c',  'e',  'O',  'b',  'j',  0x01, 'A'};
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()), head);
    // One record: name, 2 ints, 2 doubles, 4 ints after the name.
    const size_t record = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4;
    // 20 + 40 = 60, where the second object starts with 0x8001, a reference to class index 1.
    const size_t second = head.size() + record;
    EXPECT_EQ(bytes[second], 0x01);
    EXPECT_EQ(bytes[second + 1], 0x80);
    // The height carries 0x4000 to announce the two trailing fields.
    EXPECT_EQ(bytes[head.size() + 4], 0xE0);
    // 480 is 0x01E0; with the flag it becomes 0x41E0, stored as E0 41 after the four bytes of the
    // width.
    EXPECT_EQ(bytes[head.size() + 5], 0x41);

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CObArray back;
    back.Serialize(ar);
    // Takes the loaded objects over before the first ASSERT can leave the test.
    std::vector<std::unique_ptr<CObject>> owned(back.begin(), back.end());
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(static_cast<CDeviceObj*>(back[0])->m_nLcdHeight, 480);
    EXPECT_EQ(static_cast<CDeviceObj*>(back[1])->m_strName, "B");
}
