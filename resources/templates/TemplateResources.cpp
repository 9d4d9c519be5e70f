/*
 * Maps a template code to its ":/QVR_<code>" resource and reads it. The lists of codes come from
 * include files the build generates.
 */
#include "TemplateResources.h"

#include <QFile>

namespace zen::templates {

QString resourcePath(const QString& templateCode)
{
    return QStringLiteral(":/QVR_") + templateCode;
}

QByteArray templateXml(const QString& templateCode)
{
    QFile f(resourcePath(templateCode));
    // An empty code is refused, so ":/QVR_" alone is never read; a missing resource also gives
    // empty bytes.
    if (templateCode.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList templateCodes()
{
    // Generated from the registration list of the build.
    return {
#include "TemplateCodes.inc"
    };
}

QStringList slipTemplateCodes()
{
    return {
#include "SlipTemplateCodes.inc"
    };
}

} // namespace zen::templates
