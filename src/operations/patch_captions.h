// The captions the editor shows for the tables and fields a patch names, for
// the patch's text form.
#pragma once

#include <string>
#include <string_view>

namespace orvel::patch {

// "武将" for bso …; the table's own name when it has no caption.
std::string TableCaption(std::string_view table);

// "戦才" for warTalent …; the field's own name for a field the editor does
// not show under a caption of its own.
std::string FieldCaption(std::string_view table, std::string_view field);

}  // namespace orvel::patch
