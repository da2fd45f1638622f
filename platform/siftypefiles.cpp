/*
 * Builds the texts of the MIME package and the desktop entry in memory and pairs each with its
 * path below the data folder; nothing here touches the disk. sifIconName() ties the pieces
 * together: the PNG's file name, the MIME package and the entry's Icon key all take it from there,
 * so a change reaches all three. Program paths pass through desktopExecArgument() for Exec and
 * through desktopStringValue() alone for TryExec.
 */
#include "platform/siftypefiles.h"

namespace platform {

QString sifIconName()
{
    return QStringLiteral("application-x-scenery-install-file");
}

QString sifIconPath()
{
    return QStringLiteral("icons/hicolor/48x48/mimetypes/") + sifIconName() + QStringLiteral(".png");
}

DesktopFile sifMimePackage(bool hasIcon)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                 "  <mime-type type=\"%1\">\n"
                                 "    <comment>Scenery Install File</comment>\n")
                      .arg(QLatin1String(sifMimeType));
    if (hasIcon)
        xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(sifIconName());
    // Packages begin with "SIF"; text files are known by their name only, as on Windows.
    xml += QStringLiteral("    <glob pattern=\"*.sif\"/>\n"
                          "    <magic priority=\"50\">\n"
                          "      <match type=\"string\" offset=\"0\" value=\"SIF\"/>\n"
                          "    </magic>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n");
    return {QStringLiteral("mime/packages/torvex-sif.xml"), xml.toUtf8()};
}

// Two layers of escaping apply, argument first and key string second, because a reader undoes them
// in the opposite order. So /opt/a$b becomes "/opt/a\$b" in quotes and then "/opt/a\\$b" in the
// file, and a single backslash ends up as four.
QString desktopExecArgument(const QString &argument)
{
    // Inside the quotes ", `, $ and \ take a backslash; "%" doubles as a field code would.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return desktopStringValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

QString desktopStringValue(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

DesktopFile sifDesktopEntry(const SifTypeSetup &setup)
{
    const QString program = desktopExecArgument(setup.program);
    // Both paths go into one arg() call, so a "%1" or "%2" inside a path is not taken for a
    // placeholder; %f stays, as arg() replaces only numbered ones.
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Torvex\n"
                                   "GenericName=Scenery Installer\n"
                                   "Comment=Install add-on scenery into Flight Simulator 2000/2002\n"
                                   "Exec=%1 %f\n"
                                   "TryExec=%2\n")
                        .arg(program, desktopStringValue(setup.program));
    if (setup.hasIcon)
        entry += QStringLiteral("Icon=%1\n").arg(sifIconName());
    entry += QStringLiteral("Terminal=false\n"
                            "MimeType=%1;\n"
                            "Categories=Utility;\n")
                 .arg(QLatin1String(sifMimeType));
    // This block must stay last: its group header ends the main group, so a key added after it
    // would belong to the action. Actions itself has to come before that header.
    if (!setup.textEditor.isEmpty()) {
        entry += QStringLiteral("Actions=open-with-text-editor;\n"
                                "\n"
                                "[Desktop Action open-with-text-editor]\n"
                                "Name=Open with text editor\n"
                                "Exec=%1 %f\n")
                     .arg(desktopExecArgument(setup.textEditor));
    }
    return {QStringLiteral("applications/torvex.desktop"), entry.toUtf8()};
}

} // namespace platform
