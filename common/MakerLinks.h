// The maker's fixed texts: the web address (the about box and the toolbar's Help drop-down open the
// same one), the support e-mail address and the copyright line.
#pragma once

namespace MakerLinks {

inline constexpr const char* kWebsite = "https://quillbrooke.example.org/omvira";
inline constexpr const char* kSupportEmail = "omvira-support@quillbrooke.example.org";
inline constexpr const char* kCopyright = "\u00a9 2026 Quillbrooke. All rights reserved.";

} // namespace MakerLinks
