/*
 * Builds a small project in memory, runs the generator over it and hands the results back to the
 * tests. The constructor fixes the clock, the screen and the output directory and sets short
 * record writers for bitmaps, buttons and edit boxes. Tests then add pages and items, call Run,
 * and read the configuration text, the files in the temporary directory or the data left in
 * theApp. As theApp is shared by all tests, the destructor closes the pages and puts the old clock
 * back.
 */
#include "tests/generator/GeneratorTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ItemRectangle.h"

// Puts a carriage return before each line feed, even one that already has it, so the input must
// use bare line feeds.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

namespace {

// A record as the item records write it: opener, a value tag, a plain tag, closer.
void WriteSimpleRecord(CGenerateSourceFile& gen, record::Kind k, BYTE P, CItemBase* pItem) {
    // The number goes through AppendTag and the name through AppendPlainTag, so from boot version
    // 20 on an sx of 0 is left out while the name tag stays.
    CString& s = gen.Section(k);
    gen.BeginRecord(k, P);
    gen.AppendTag(&s, "sx", pItem->m_ptTopLeft.x);
    CGenerateSourceFile::AppendPlainTag(&s, "name", pItem->m_strName);
    gen.EndRecord(k, P);
}

}  // namespace

GeneratorTest::GeneratorTest() {
    // A fixed date keeps the output the same from day to day. The former source is kept for the
    // destructor.
    m_savedClock = SetLocalTimeSource([] {
        SYSTEMTIME t;
        t.wYear = 2016;
        t.wMonth = 3;
        t.wDay = 5;
        return t;
    });
    theApp.m_strGenCDir = CString(m_dir.path().string().c_str());
    theApp.m_iScreenWidth = 800;
    theApp.m_iScreenHeight = 480;
    theApp.m_bBigPage = 0;

    m_writers.Set(
        kind::Bitmap,
        {[](CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P, int, CItemBase* pItem) {
             // Read before the record is written, so K counts from 0 within the page: the third
             // bitmap of page 1 has K = 2 and the identifier 1 * 256 + 2 = 258.
             const int K = gen.PageCount(record::Bmp);
             if (gen.CheckUniqueNames(pPage->GetPageFileName(), pItem->m_strName) == IDABORT)
                 return false;
             WriteSimpleRecord(gen, record::Bmp, P, pItem);
             gen.AddDefine(pItem->m_strName, CGenerateSourceFile::ControlId(P, K),
                           pPage->GetPageFileName());
             return true;
         },
         {},
         {}});
    // Buttons and edit boxes also write their C table rows and name their event function.
    auto rowWriter = [this](record::Kind k) {
        // k is captured by value because it is a parameter of the outer lambda, gone by the time
        // the writer runs. m_funcs is read through this during Run, so a test can fill it after
        // adding its items.
        return [this, k](CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P, int, CItemBase* pItem) {
            const bool bButton = k == record::Button;
            const int K = gen.PageCount(k);
            WriteSimpleRecord(gen, k, P, pItem);
            const CString page = pPage->GetPageFileName();
            // Unlike in the bitmap writer, the record is already in its section here; an abort
            // leaves out the table row and the event function.
            if (gen.CheckUniqueNames(page, pItem->m_strName) == IDABORT)
                return false;
            // The row takes the text AddDefine returns, not the item's name, as the two can
            // differ.
            gen.TableText(bButton ? CGenerateSourceFile::ButtonStruct
                                  : CGenerateSourceFile::EditeStruct) +=
                "{" + gen.AddDefine(pItem->m_strName, CGenerateSourceFile::ControlId(P, K), page) +
                ",-1,},\r\n";
            (bButton ? gen.m_bPageBtnRow : gen.m_bPageEditRow) = 1;
            (bButton ? gen.m_bHasBtnRecord : gen.m_bHasEditRecord) = 1;
            CFuncDefClass def;
            def.m_strFunc = CString(m_funcs[pItem].c_str());
            gen.TableText(bButton ? CGenerateSourceFile::PageBtnEvents
                                  : CGenerateSourceFile::PageEditeEvents) +=
                gen.AddFunctionDef(def, page, CGenerateSourceFile::FunctionUse::EventTable) + ",";
            return true;
        };
    };
    m_writers.Set(kind::Button, {rowWriter(record::Button), {}, {}});
    m_writers.Set(kind::EditBox, {rowWriter(record::Edite), {}, {}});
}

// The generator goes before the pages it worked on. An open page left in theApp would turn up in
// the next test's project.
GeneratorTest::~GeneratorTest() {
    m_gen.reset();
    m_pages.clear();
    theApp.m_arrOpenDocs.clear();
    SetLocalTimeSource(m_savedClock);
}

// m_pages owns the page and theApp gets only a raw pointer. The order of the calls gives the page
// numbers, from 0.
CZarnDoc* GeneratorTest::AddPage(const std::string& name, int nType) {
    auto pPage = std::make_unique<CZarnDoc>();
    pPage->SetTitle(CString(name.c_str()));
    pPage->m_iPageType = nType;
    pPage->m_rcPage = CRect(0, 0, 799, 479);
    CZarnDoc* pRaw = pPage.get();
    m_pages.push_back(std::move(pPage));
    theApp.AddDocument(pRaw);
    return pRaw;
}

// The object is a CItemRectangle whatever nKind says, so a writer for that kind may use only what
// CItemBase offers.
CItemBase* GeneratorTest::AddItem(CZarnDoc* pPage, int nKind, int l, int t, int r, int b,
                                  const std::string& name) {
    auto pItem = std::make_unique<CItemRectangle>();
    pItem->m_nItemType = nKind;
    pItem->m_ptTopLeft = CPoint(l, t);
    pItem->m_ptBottomRight = CPoint(r, b);
    pItem->m_strName = CString(name.c_str());
    pItem->m_pDoc = pPage;
    CItemBase* pRaw = pItem.get();
    pPage->GetCurrentList().Add(std::move(pItem));
    return pRaw;
}

std::string GeneratorTest::Run(WORD bDownload, int part, int preload, int full) {
    // A new generator for each run starts with empty sections and counts, while the pages and
    // theApp's settings carry over.
    m_gen = std::make_unique<CGenerateSourceFile>(m_writers, m_sender);
    m_gen->GenerateSourceFiles(bDownload, part, preload, full);
    return m_gen->GetConfigText().str();
}

std::string GeneratorTest::ReadGenFile(const std::string& name) const {
    // Binary mode keeps the CR LF pairs that tests compare. A missing file reads as an empty text;
    // GenFileExists tells the two apart.
    std::ifstream in(m_dir.file(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool GeneratorTest::HaveCCompiler() {
    return std::system("gcc --version >/dev/null 2>&1") == 0;
}

int GeneratorTest::CompileGenerated(const std::string& args, std::string* pLog) const {
    // The stream is a temporary, closed at the end of this statement, so the header is complete on
    // disk before the compiler starts.
    std::ofstream(m_dir.file("vq_lcd_api.h"), std::ios::binary)
        << "#ifndef VQ_LCD_API_H\n#define VQ_LCD_API_H\nextern int lcd_calls;\n#endif\n";
    // args is pasted into the shell line and may go on with "&& ./every" to run the program. With
    // -Werror a mere warning fails the build.
    const std::string cmd = "cd '" + m_dir.path().string() + "' && gcc -std=c99 -Wall -Werror " +
                            args + " >compile.log 2>&1";
    const int rc = std::system(cmd.c_str());
    *pLog = ReadGenFile("compile.log");
    // This is the status from std::system, not a plain exit code, so callers compare it with 0
    // only.
    return rc;
}

bool GeneratorTest::GenFileExists(const std::string& name) const {
    return std::filesystem::exists(m_dir.path() / name);
}

std::vector<BYTE> GeneratorTest::ConfigData() const {
    return {theApp.m_arrConfigData.begin(), theApp.m_arrConfigData.end()};
}

std::vector<std::string> GeneratorTest::DefinedFunctions() const {
    const std::string text = ReadGenFile("UserFunction.c");
    std::vector<std::string> out;
    const std::string body = "{\r\n\t//insert your own control code";
    for (size_t at = text.find(body); at != std::string::npos; at = text.find(body, at + 1)) {
        // Steps back from the body to the nearest "void " and skips its five characters: "void
        // A3go(void){" gives "A3go(void)". The inner "(void)" does not match, having no space
        // after it.
        const size_t start = text.rfind("void ", at) + 5;
        out.push_back(text.substr(start, at - start));
    }
    return out;
}
