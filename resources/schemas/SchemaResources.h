#pragma once
// The schemas carried inside the program. The schema library reads files
// (and resolves includes beside them), so they are written once per run into
// a private temporary folder.
#include <QString>

namespace zen::schemas {

// The path of a carried schema file ("SIG-2008_v2-0.xsd" ...); empty when the
// folder could not be written.
QString schemaFile(const QString& name);

} // namespace zen::schemas
