#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "tests/transport/loopback.h"

namespace kez::transport::test {
namespace {

#if KEZ_TRANSPORT_TLS && defined(KEZ_OPENSSL_PROGRAM)

// A certificate of its own for 127.0.0.1, made for this run with the openssl program.
class Tls : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps parallel runs from sharing or deleting each
        // other's certificate files.
        folder = std::filesystem::temp_directory_path() / ("kez-transport-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string command = std::string(KEZ_OPENSSL_PROGRAM) +
                                    " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                    " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
                                    " -keyout '" +
                                    (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() +
                                    "' 2>/dev/null";
        // Any nonzero exit of the command leaves `made` false. SetUp then skips every test instead
        // of failing it, so a machine without a working openssl still passes.
        made = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    void SetUp() override {
        if (!made) GTEST_SKIP() << "openssl could not make a certificate";
    }

    static std::string certificate() { return (folder / "cert.pem").string(); }
    static std::string key() { return (folder / "key.pem").string(); }

    static inline std::filesystem::path folder;
    static inline bool made = false;
};

TEST_F(Tls, ARoundTripOverWssWithTheCertificateVerified) {
    Loop loop;
    Recorder handler;
    WsServer server(loop.io, {}, handler);
    // useTls answers with an empty phrase on success and a worded reason otherwise.
    ASSERT_EQ(server.useTls(certificate(), key()).english(), "");
    const ListenResult listening = server.listen("127.0.0.1", 0);
    ASSERT_TRUE(listening.ok()) << listening.error;
    handler.reply = [&](ConnectionId id, const std::string& m) { server.send(id, "echo " + m); };

    ClientOptions options;
    // Naming the certificate itself as the authority lets the client verify the self-signed
    // certificate, rather than skip the check.
    options.certificateAuthorityFile = certificate();
    Client client(loop.io, options);
    client.connect(url("127.0.0.1", listening.port, "wss"));
    // Waits for either outcome, so a failed handshake ends the wait at once and its reason is
    // printed.
    ASSERT_TRUE(loop.runUntil([&] { return client.opened || client.reason; }));
    ASSERT_TRUE(client.opened) << *client.reason;
    client.ws.send("one");
    client.ws.send("two");
    ASSERT_TRUE(loop.runUntil([&] { return client.messages.size() == 2; }));
    EXPECT_EQ(client.messages, (std::vector<std::string>{"echo one", "echo two"}));
    server.stop();
    // Waits for both sides: the client's close reason and the handler's single closed call.
    ASSERT_TRUE(loop.runUntil([&] { return client.reason && handler.closes.size() == 1; }));
    EXPECT_EQ(*client.reason, "server stopping");
    EXPECT_TRUE(handler.eachClosedOnce());
}

TEST_F(Tls, AnUnknownCertificateIsRefusedUnlessTheClientIsToldToTakeIt) {
    Loop loop;
    Recorder handler;
    WsServer server(loop.io, {}, handler);
    ASSERT_EQ(server.useTls(certificate(), key()).english(), "");
    const std::uint16_t port = server.listen("127.0.0.1", 0).port;

    Client verifying(loop.io);  // the system's authorities, which never signed this one
    verifying.connect(url("127.0.0.1", port, "wss"));
    ASSERT_TRUE(loop.runUntil([&] { return verifying.reason.has_value(); }));
    // rfind at position 0 tests for a prefix. The reason must start with this text and also name
    // the failed verification.
    EXPECT_EQ(verifying.reason->rfind("secure connection failed: ", 0), 0u) << *verifying.reason;
    EXPECT_NE(verifying.reason->find("certificate verify failed"), std::string::npos) << *verifying.reason;
    EXPECT_FALSE(verifying.opened);

    ClientOptions trusting;
    trusting.skipCertificateVerification = true;
    Client told(loop.io, trusting);
    told.connect(url("127.0.0.1", port, "wss"));
    // The handler's open is awaited too, so the count checked below is not read before the server
    // has reported the connection.
    ASSERT_TRUE(loop.runUntil([&] { return (told.opened && !handler.opens.empty()) || told.reason; }));
    EXPECT_TRUE(told.opened) << told.reason.value_or("");
    EXPECT_EQ(handler.opens.size(), 1u);
}

TEST_F(Tls, FilesThatCannotBeUsedAreToldInWords) {
    Loop loop;
    Recorder handler;
    WsServer server(loop.io, {}, handler);
    const std::string missing = (folder / "missing.pem").string();
    // Each file is tried on its own: a missing certificate with a good key, then a good
    // certificate with a missing key. The message must name the file that failed.
    EXPECT_EQ(server.useTls(missing, key()).english().rfind("The certificate " + missing + " cannot be used: ", 0), 0u);
    EXPECT_EQ(server.useTls(certificate(), missing).english().rfind("The private key " + missing + " cannot be used: ", 0),
              0u);
}

#else

TEST(Tls, AskedForWhereThereIsNoneItIsToldInWords) {
    Loop loop;
    Recorder handler;
    WsServer server(loop.io, {}, handler);
    EXPECT_FALSE(WsServer::tlsAvailable());
    EXPECT_EQ(server.useTls("cert.pem", "key.pem").english(),
              "Secure connections (wss://) are not available in this build.");
    Client client(loop.io);
    // The client must fail on the wss scheme itself, before anything is dialled.
    client.connect("wss://127.0.0.1:1/");
    ASSERT_TRUE(loop.runUntil([&] { return client.reason.has_value(); }));
    EXPECT_EQ(*client.reason, "secure connections (wss://) are not available in this build");
}

#endif

}  // namespace
}  // namespace kez::transport::test
