#pragma once
// The report templates the program carries: one XML resource per form,
// named "QVR_" followed by the form's template code.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zen::templates {

// ":/QVR_<code>", the resource path of a form's template.
QString resourcePath(const QString& templateCode);

// The template XML of a form; empty when the program carries no template of that code.
QByteArray templateXml(const QString& templateCode);

// Template codes of every carried template, in registration order.
QStringList templateCodes();

} // namespace zen::templates
