#pragma once
// The page and project file types, registered the desktop's way: for every type a
// shared-mime-info package, a desktop entry that opens such files with the program and an icon,
// all under $XDG_DATA_HOME (~/.local/share when unset):
//
//   mime/packages/<ProgID>.xml                          type, description, glob, icon
//   applications/<ProgID>.desktop                       Exec="<program>" %f, MimeType=<type>;
//   icons/hicolor/scalable/mimetypes/<icon>.svg         the type's icon
//
// The MIME type is "application/x-" and the ProgID in lower case with '.' as '-'; the icon
// name is the MIME type with '/' as '-'.

#include <string>
#include <string_view>

namespace filetypes {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string DataHome();
// The program file (/proc/self/exe resolved); empty when it cannot be found.
std::string ProgramPath();

std::string MimeTypeOf(const std::string& progId);
std::string IconNameOf(const std::string& progId);

// The desktop entry's Exec value for the program: the path in double quotes with the
// characters the desktop-entry format reserves escaped, then %f.
std::string ExecLine(const std::string& programPath);

// The icons of the page and the project type: the bytes of resources/icons/mime-page.svg and
// resources/icons/mime-project.svg, built in from those files.
std::string_view MimePageIconSvg();
std::string_view MimeProjectIconSvg();

}  // namespace filetypes
