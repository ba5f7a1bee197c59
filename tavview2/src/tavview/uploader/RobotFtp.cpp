#include <tavview/uploader/RobotFtp.h>
#include <QRegularExpression>
#include <QSettings>

namespace tavview::uploader {

namespace {

QString robotUser()
{
    return QSettings().value(QStringLiteral("telnet/user"), QStringLiteral("tavik")).toString();
}

QString robotPassword()
{
    return QSettings().value(QStringLiteral("telnet/password"), QStringLiteral("qorvemba")).toString();
}

} // namespace

QUrl robotFtpUrl(const QString& address, const QString& path)
{
    QUrl url(QStringLiteral("ftp://%1").arg(address), QUrl::TolerantMode);
    if (url.port() == -1)
        url.setPort(QSettings().value(QStringLiteral("ftp/port"), 21).toInt());
    url.setPath(path, QUrl::DecodedMode);
    url.setUserName(robotUser(), QUrl::DecodedMode);
    url.setPassword(robotPassword(), QUrl::DecodedMode);
    return url;
}

QString withoutPasswords(const QString& text)
{
    // scheme://user:password@host -> scheme://user@host
    static const QRegularExpression userInfo(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/\\s:@]*):[^@\\s/]*@"));
    QString cleaned = text;
    cleaned.replace(userInfo, QStringLiteral("\\1@"));
    const QString password = robotPassword();
    if (!password.isEmpty()) {
        cleaned.replace(password, QStringLiteral("***"));
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
        if (encoded != password)
            cleaned.replace(encoded, QStringLiteral("***"));
    }
    return cleaned;
}

} // namespace tavview::uploader
