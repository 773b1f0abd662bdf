// Opening files from the application with the desktop's applications.
#pragma once

#include <QString>

// A support module (Sup…) of the original design: opening files.
namespace SupShell {

// Opens the PDF file in the desktop's PDF viewer (the application the desktop assigns to PDF
// files). False when the file does not exist or the desktop did not take it.
bool OpenWithPreview(const QString& filePath);

} // namespace SupShell
