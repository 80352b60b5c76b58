// File-type registration (see FileTypes.h).

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/FileTypes.h"
#include "app/ZarnApp.h"

namespace fs = std::filesystem;

namespace {

// Icons by icon index: 2 the project, 3 the page.
std::string IconSvg(int nIconIndex) {
    return std::string(nIconIndex == 2 ? filetypes::MimeProjectIconSvg()
                                       : filetypes::MimePageIconSvg());
}

// Copies into a separate string one character at a time, so the ampersand of an entity just
// written is not escaped again. The result fits element text and double-quoted attributes;
// apostrophes pass unchanged, so it must not go between single quotes.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A line value of a desktop entry may not hold a line break.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Writes the file when its content differs; true when the file holds the content afterwards.
// *pChanged is set when it was written.
bool WriteIfChanged(const fs::path& path, const std::string& content, bool* pChanged) {
    {
        // An equal file is left untouched and *pChanged stays as it was, so repeating a
        // registration reports no change. The block closes the stream before the file is replaced.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == content)
                return true;
        }
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return false;
    // The content goes to a sibling file that is then renamed over the target, so a failed write
    // leaves the old file whole. Using the same folder lets the rename replace the target in one
    // step.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << content;
        // Flushing brings buffered write errors, such as a full disk, into the stream state before
        // the rename.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    *pChanged = true;
    return true;
}

}  // namespace

namespace filetypes {

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the default under HOME is used.
std::string DataHome() {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

// readlink adds no terminating zero, so the string is built from the returned length. An empty
// result means failure, and RegisterFileType then writes nothing.
std::string ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

// Zarn.Page gives application/x-zarn-page. The cast to unsigned char is needed because tolower is
// undefined for negative values other than EOF.
std::string MimeTypeOf(const std::string& progId) {
    std::string name;
    for (char c : progId)
        name += c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "application/x-" + name;
}

// The slash comes from the prefix MimeTypeOf adds, so the search cannot fail. Replacing it makes
// the result usable as a file name: application-x-zarn-page.
std::string IconNameOf(const std::string& progId) {
    std::string name = MimeTypeOf(progId);
    name[name.find('/')] = '-';
    return name;
}

// For /opt/a$b the first pass gives /opt/a\$b and the second /opt/a\\$b; a backslash in the path
// ends up as four. The %f is appended after the percent signs are doubled, so it stays the field
// code for the opened file.
std::string ExecLine(const std::string& programPath) {
    // Inside double quotes '"', '`', '$' and '\' are escaped with a backslash; the value
    // itself is a string whose backslashes are escaped once more, and '%' is doubled.
    std::string quoted;
    for (char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    std::string value = "\"";
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return OneLine(value + "\" %f");
}

}  // namespace filetypes

BOOL CZarnApp::RegisterFileType(const CString& strExt, const CString& strProgId,
                                const CString& strDescription, int nIconIndex) {
    const std::string ext = strExt.ToUtf8();
    const std::string progId = strProgId.ToUtf8();
    // The ProgID names files; it must be a plain name.
    if (progId.empty() || progId.find('/') != std::string::npos || progId == "." ||
        progId == ".." || ext.size() < 2 || ext[0] != '.' ||
        ext.find_first_of("/*?[") != std::string::npos)
        return FALSE;
    const std::string program = filetypes::ProgramPath();
    if (program.empty())
        return FALSE;

    const fs::path home = filetypes::DataHome();
    const std::string mimeType = filetypes::MimeTypeOf(progId);
    const std::string icon = filetypes::IconNameOf(progId);
    const std::string description = OneLine(strDescription.ToUtf8());

    // Wildcards in the extension were refused above, so it matches literally: .pgs gives the
    // pattern *.pgs.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        mimeType + "\">\n    <comment>" + XmlEscape(description) + "</comment>\n    <icon name=\"" +
        icon + "\"/>\n    <glob pattern=\"*" + XmlEscape(ext) +
        "\"/>\n  </mime-type>\n</mime-info>\n";

    std::string desktop = "[Desktop Entry]\nType=Application\nName=Zarn\nComment=" + description +
                          "\nExec=" + filetypes::ExecLine(program) + "\nIcon=" + icon +
                          "\nMimeType=" + mimeType + ";\nNoDisplay=true\nTerminal=false\n";

    // The chain stops at the first failure, yet bChanged remembers what earlier steps wrote, so
    // m_bFileTypesChanged can be raised although the result is FALSE. This method sets that flag
    // but does not clear it.
    bool bChanged = false;
    const bool bOk =
        WriteIfChanged(home / "mime" / "packages" / (progId + ".xml"), xml, &bChanged) &&
        WriteIfChanged(home / "icons" / "hicolor" / "scalable" / "mimetypes" / (icon + ".svg"),
                       IconSvg(nIconIndex), &bChanged) &&
        WriteIfChanged(home / "applications" / (progId + ".desktop"), desktop, &bChanged);
    if (bChanged)
        m_bFileTypesChanged = TRUE;
    return bOk ? TRUE : FALSE;
}
