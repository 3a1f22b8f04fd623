/*
 * Checks the SMS gateway client from both ends: the bytes it sends and the way it reads a reply,
 * against a local test server. GatewayBody escapes and encodes the form values, PostToGateway
 * sends them in one blocking call and returns the reply's document or the word "error", and
 * GatewayAnswer::read turns that into a kind, a message and an overage. A prepared reply has to be
 * given to the server before the post, because the call returns when the exchange is over.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

#include "sms/GatewayAnswer.h"
#include "sms/GatewayBody.h"
#include "sms/PostToGateway.h"
#include "support/GatewayServer.h"

using sms::GatewayAnswer;
using sms::GatewayBody;
using sms::PostToGateway;
using support::GatewayServer;

namespace {

// Spells out the whole header block in its fixed order, so that a request can be compared byte for
// byte; just the port and the length vary. The length counts encoded bytes, not characters.
QByteArray head(quint16 port, int length) {
    return "POST /smsgbk.aspx HTTP/1.0\r\n"
           "Host: 127.0.0.1:" +
           QByteArray::number(port) +
           "\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
           "Accept-Encoding: gzip\r\n"
           "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1\r\n"
           "Connection: keep-alive\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           QByteArray::number(length) +
           "\r\n"
           "\r\n";
}

}  // namespace

TEST(PostToGateway, WritesTheLoginRequestByteForByte) {
    GatewayServer server;
    const GatewayBody body = GatewayBody::overage(QStringLiteral(" hl001 "), QStringLiteral("pw9"));
    // A refused body has no bytes, so going on without this check would post an empty request.
    ASSERT_TRUE(body.ok());
    const QByteArray answer = PostToGateway(server.url(), body.bytes);
    // userid goes out as two quote characters, and the blanks around the account are kept as
    // typed. The parts add up to 15 + 10 + 16 + 13 bytes, plus 2 for the line end, which makes 56.
    const QByteArray expectedBody = "action=overage&userid=\"\"&account= hl001 &password=pw9&\r\n";
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], head(server.port(), 56) + expectedBody);
    EXPECT_EQ(expectedBody.size(), 56);  // the final CR LF counted
    EXPECT_EQ(GatewayAnswer::read(answer).message, QStringLiteral("操作成功"));
}

TEST(PostToGateway, SendsTwoNumbersAndTheContentInGbkWithCrLf) {
    GatewayServer server;
    const GatewayBody body = GatewayBody::send(QStringLiteral("hl001"), QStringLiteral("pw9"),
                                               QStringLiteral("13800000001\n13800000002"),
                                               QStringLiteral("明天\n休息【禾朗软件】"));
    PostToGateway(server.url(), body.bytes);
    // Both typed line feeds must arrive as CR LF. GBK takes two bytes for each Chinese character,
    // so the content comes to 4 + 2 + 16 = 22 bytes, and Content-Length has to be taken after the
    // encoding.
    const QByteArray expectedBody =
        "action=send&userid=\"\"&account=hl001&password=pw9&mobile=13800000001\r\n13800000002"
        "&content=" +
        GatewayServer::toGbk(QStringLiteral("明天")) + "\r\n" + GatewayServer::toGbk(QStringLiteral("休息【禾朗软件】")) +
        "&\r\n";
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], head(server.port(), static_cast<int>(expectedBody.size())) + expectedBody);
    // GBK itself, not UTF-8: 明 is C3 F7, 【 is A1 BE.
    EXPECT_EQ(GatewayServer::toGbk(QStringLiteral("明【")), QByteArray::fromHex("c3f7a1be"));
}

TEST(GatewayBody, EscapesTheCharactersThatCarryMeaningInsideEveryValue) {
    // In these cases &, =, % and + are escaped, while blanks, ?, # and quotes go out as they are.
    // A typed "%26" becomes "%2526", so it arrives as the text that was typed and not as an
    // ampersand. CR LF, a lone LF and a lone CR all end up as CR LF.
    struct Case {
        QString typed;
        QString sent;
    } cases[] = {
        {QStringLiteral("a&mobile=13900000000"), QStringLiteral("a%26mobile%3D13900000000")},
        {QStringLiteral("100%+1"), QStringLiteral("100%25%2B1")},
        {QStringLiteral("%26"), QStringLiteral("%2526")},
        {QStringLiteral("一\r\n二\n三\r四"), QStringLiteral("一\r\n二\r\n三\r\n四")},
        {QStringLiteral("空 格?#\"'"), QStringLiteral("空 格?#\"'")},
    };
    for (const Case& c : cases) EXPECT_EQ(GatewayBody::formValue(c.typed), c.sent) << c.typed.toStdString();

    GatewayServer server;
    PostToGateway(server.url(), GatewayBody::send(QStringLiteral("a&b"), QStringLiteral("p=q"), QStringLiteral("13800000001"),
                                                  QStringLiteral("好&mobile=13900000000【禾朗软件】"))
                                    .bytes);
    // Without the final CR LF the body still ends in &, so the split yields an empty seventh
    // field. An ampersand left unescaped in a value would add a field, and the content here would
    // then bring in a second mobile number.
    const QList<QByteArray> fields = server.body(0).chopped(2).split('&');
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[2], "account=a%26b");
    EXPECT_EQ(fields[3], "password=p%3Dq");
    EXPECT_EQ(fields[4], "mobile=13800000001");
    EXPECT_EQ(fields[5], "content=" + GatewayServer::toGbk(QStringLiteral("好%26mobile%3D13900000000【禾朗软件】")));
    EXPECT_EQ(fields[6], "");
}

TEST(GatewayBody, RefusesACharacterGbkCannotHoldAndNamesIt) {
    const GatewayBody b = GatewayBody::send(QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("13800000001"),
                                            QStringLiteral("生日快乐😀【禾朗软件】"));
    // One character that can't be encoded refuses the whole body, so no shortened text can be
    // sent. The emoji takes two UTF-16 units in a QString, and the message must name it whole.
    EXPECT_FALSE(b.ok());
    EXPECT_TRUE(b.bytes.isEmpty());
    EXPECT_EQ(b.refusal, QStringLiteral("有不能发送的字符[😀]，请修改后再发送短信！"));
    // Mixed text: the wide currency sign and the last character take two bytes each, the ASCII
    // digits one each.
    EXPECT_EQ(GatewayBody::gbk(QStringLiteral("￥120.00元")).bytes,
              QByteArray::fromHex("a3a4") + "120.00" + QByteArray::fromHex("d4aa"));
}

TEST(PostToGateway, ReadsTheAnswerToItsEndHoweverItIsFramed) {
    const QByteArray doc = GatewayServer::xml(QStringLiteral("操作成功"), QStringLiteral("88"));
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal, so the first 20 bytes are announced as 14. The second size
    // carries an extension after the semicolon, which must be skipped, and the chunk of size 0
    // ends the body.
    chunked += QByteArray::number(20, 16) + "\r\n" + doc.left(20) + "\r\n";
    chunked += QByteArray::number(doc.size() - 20, 16) + ";x=y\r\n" + doc.mid(20) + "\r\n0\r\n\r\n";
    // The document declares its own encoding, and the reader has to follow that instead of
    // assuming UTF-8.
    QByteArray gb = "<?xml version=\"1.0\" encoding=\"gb2312\"?><returnsms><message>" +
                    GatewayServer::toGbk(QStringLiteral("余额不足")) + "</message><overage>0</overage></returnsms>";
    struct Case {
        const char* name;
        QByteArray reply;
        // When the server keeps the connection open, the end of the answer must be found from the
        // length or the last chunk, as no close will mark it.
        bool keepOpen;
        QString message;
        QString overage;
    } cases[] = {
        {"length, kept alive", GatewayServer::ok(doc), true, QStringLiteral("操作成功"), QStringLiteral("88")},
        {"chunked, kept alive", chunked, true, QStringLiteral("操作成功"), QStringLiteral("88")},
        {"to the close", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + doc, false, QStringLiteral("操作成功"),
         QStringLiteral("88")},
        {"gzip, kept alive", GatewayServer::ok(GatewayServer::gzip(doc), "Content-Encoding: gzip\r\n"), true,
         QStringLiteral("操作成功"), QStringLiteral("88")},
        {"declared gb2312", GatewayServer::ok(gb), true, QStringLiteral("余额不足"), QStringLiteral("0")},
        {"no overage", GatewayServer::ok(GatewayServer::xml(QStringLiteral("操作成功"))), false, QStringLiteral("操作成功"),
         QString()},
    };
    for (const Case& c : cases) {
        GatewayServer server;
        server.reply(c.reply, c.keepOpen);
        QElapsedTimer t;
        t.start();
        const GatewayAnswer a = GatewayAnswer::read(PostToGateway(server.url(), "x\r\n", 3000));
        // Half of the 3000 ms time-out, so a client that waits for a close on a kept connection
        // fails here.
        EXPECT_LT(t.elapsed(), 1500) << c.name;  // never waits for the time-out
        EXPECT_EQ(a.kind, GatewayAnswer::Kind::Answered) << c.name;
        EXPECT_EQ(a.message, c.message) << c.name;
        // In Qt a null QString equals an empty one, so this does not tell a missing overage from
        // an empty one.
        EXPECT_EQ(a.overage, c.overage) << c.name;
        EXPECT_EQ(a.succeeded(), c.message == QStringLiteral("操作成功")) << c.name;
    }
}

TEST(PostToGateway, EveryFailureIsError) {
    // The cut short case announces 500 bytes but closes after this complete document. It must
    // still fail, although the XML alone could be read.
    const QByteArray doc = GatewayServer::xml(QStringLiteral("操作成功"), QStringLiteral("88"));
    struct Case {
        const char* name;
        // The hanging case and the one that closes without answering both have no bytes; they
        // differ just in the last flag.
        GatewayServer::Reply reply;
    } cases[] = {
        {"redirect", {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/x\r\nContent-Length: 0\r\n\r\n", false, false}},
        {"server error", {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 3\r\n\r\nbad", false, false}},
        {"hangs past the time-out", {{}, false, true}},
        {"closes without answering", {{}, false, false}},
        {"cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + doc, false, false}},
        {"bad gzip", {GatewayServer::ok("not gzip", "Content-Encoding: gzip\r\n"), false, false}},
        {"not HTTP", {"hello\r\n\r\n", false, false}},
    };
    for (const Case& c : cases) {
        GatewayServer server;
        server.reply(c.reply);
        QElapsedTimer t;
        t.start();
        // The short time-out of 400 ms keeps the hanging case quick, and the limit below leaves
        // room for a slow machine.
        EXPECT_EQ(PostToGateway(server.url(), "x\r\n", 400), "error") << c.name;
        EXPECT_LT(t.elapsed(), 2000) << c.name;
        EXPECT_EQ(server.requests.size(), 1) << c.name;  // the redirect is not followed
    }
    quint16 closedPort = 0;
    {
        // Port 0 lets the system pick a free port. The number is read while the probe listens;
        // leaving the block closes it, so that a connection there is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    const QString refused = QStringLiteral("http://127.0.0.1:") + QString::number(closedPort) +
                            QStringLiteral("/smsgbk.aspx");
    // Nobody listening, a scheme that is not HTTP, and an address without a host: all three must
    // give the same "error" as a failed exchange.
    for (const QString& url : {refused, QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("http:///smsgbk.aspx")})
        EXPECT_EQ(PostToGateway(url, "x\r\n", 400), "error") << url.toStdString();
}

TEST(PostToGateway, HttpsGoesThroughTlsAndRefusesAPeerWithoutCertificate) {
    GatewayServer server;
    const QString url = QStringLiteral("https://127.0.0.1:") + QString::number(server.port()) +
                        QStringLiteral("/smsgbk.aspx");
    EXPECT_EQ(PostToGateway(url, "action=overage&userid=\"\"&account=a&password=secret&\r\n", 2000), "error");
    // One connection and no second try, so the client does not fall back to plain HTTP when the
    // handshake fails.
    ASSERT_EQ(server.requests.size(), 1);
    // A TLS handshake record, and nothing of the body in the clear.
    EXPECT_EQ(server.requests[0].left(1), QByteArray::fromHex("16"));
    EXPECT_FALSE(server.requests[0].contains("secret"));
}

TEST(GatewayAnswer, TellsTheOperatorOneChineseTextWhenNothingReadable) {
    // The word "error" from PostToGateway is read as no connection, and a page that is not the
    // expected XML as unreadable. A readable refusal is shown in the gateway's own words with "！"
    // added, as in "密码错误！".
    struct Case {
        QByteArray answer;
        GatewayAnswer::Kind kind;
        QString text;
    } cases[] = {
        {"error", GatewayAnswer::Kind::NoConnection, QStringLiteral("连接短信平台失败，请检查网络和短信平台地址后再试！")},
        {"<html><body>", GatewayAnswer::Kind::Unreadable, QStringLiteral("短信平台返回的信息无法识别！")},
        {GatewayServer::xml(QStringLiteral("密码错误"), QStringLiteral("0")), GatewayAnswer::Kind::Answered,
         QStringLiteral("密码错误！")},
    };
    for (const Case& c : cases) {
        const GatewayAnswer a = GatewayAnswer::read(c.answer);
        EXPECT_EQ(a.kind, c.kind);
        // Being answered is not enough: the third case has the kind Answered and still must not
        // count as a success.
        EXPECT_FALSE(a.succeeded());
        EXPECT_EQ(a.failureText(), c.text);
    }
}
