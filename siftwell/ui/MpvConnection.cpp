// SPDX-License-Identifier: MIT
#include "ui/MpvConnection.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kRetryMs = 100;

}  // namespace

CMpvConnection::CMpvConnection(QObject* parent) : QObject(parent) {
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] { m_socket.connectToServer(m_path); });
    connect(&m_socket, &QLocalSocket::connected, this, &CMpvConnection::connected);
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] {
        if (m_socket.state() == QLocalSocket::ConnectedState || m_triesLeft <= 0) return;
        if (--m_triesLeft == 0) {
            emit failed();
            return;
        }
        m_retry.start();
    });
    connect(&m_socket, &QLocalSocket::disconnected, this, [this] {
        m_replies.clear();
        emit disconnected();
    });
    connect(&m_socket, &QLocalSocket::readyRead, this, &CMpvConnection::Read);
}

void CMpvConnection::ConnectTo(const QString& path, int seconds) {
    m_path = path;
    m_triesLeft = seconds * 1000 / kRetryMs;
    m_socket.connectToServer(path);
}

bool CMpvConnection::IsConnected() const {
    return m_socket.state() == QLocalSocket::ConnectedState;
}

void CMpvConnection::Command(const QJsonArray& command, Reply reply) {
    if (!IsConnected()) return;
    const qint64 id = m_nextRequest++;
    if (reply) m_replies[id] = std::move(reply);
    const QJsonObject message{{QStringLiteral("command"), command},
                              {QStringLiteral("request_id"), id}};
    m_socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
}

void CMpvConnection::Observe(const QString& property) {
    Command({QStringLiteral("observe_property"), m_nextObserver++, property});
}

void CMpvConnection::Close() {
    m_retry.stop();
    m_triesLeft = 0;
    m_socket.abort();
    m_replies.clear();
}

void CMpvConnection::Read() {
    while (m_socket.canReadLine()) {
        const QJsonObject message = QJsonDocument::fromJson(m_socket.readLine()).object();
        if (message.contains(QStringLiteral("request_id"))) {
            const auto it = m_replies.find(message.value(QStringLiteral("request_id")).toInteger());
            if (it == m_replies.end()) continue;
            const Reply reply = std::move(it->second);
            m_replies.erase(it);
            reply(message.value(QStringLiteral("error")).toString() == QLatin1String("success"),
                  message.value(QStringLiteral("data")));
        } else if (message.value(QStringLiteral("event")).toString() ==
                   QLatin1String("property-change")) {
            emit propertyChanged(message.value(QStringLiteral("name")).toString(),
                                 message.value(QStringLiteral("data")));
        }
    }
}
