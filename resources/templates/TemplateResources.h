#pragma once
// The report templates the program carries: one XML resource per form (and
// per payment slip), named "QVR_" followed by the template code.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zen::templates {

// ":/QVR_<code>", the resource path of a form's template.
QString resourcePath(const QString& templateCode);

// The template XML of a form; empty when the program carries no template of that code.
QByteArray templateXml(const QString& templateCode);

// Template codes of every carried form template, in registration order.
QStringList templateCodes();

// Template codes of the carried templates that are no form (the payment
// slips); templateXml reads them as it reads the forms'.
QStringList slipTemplateCodes();

} // namespace zen::templates
