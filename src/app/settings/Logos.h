#pragma once
#include <QImage>

// The program's own logo pictures, drawn in code: the company logo of the page headers and the logo of
// the report cover.
QImage BuiltInCompanyLogo();
QImage BuiltInReportLogo();
