/*
 * Turns each player action into a protocol message, with the protocol version on create, join and
 * resume, and folds each decoded server message into the kept state before telling onMessage.
 */
#include "table_client.h"

namespace kez::client {

void TableClient::send(const net::ClientMessage& message) {
    // Both are cleared before each send, so refused() and illegal() only describe the latest
    // action.
    refused_.reset();
    illegal_.reset();
    send_(net::encode(message));
}

void TableClient::create(const std::string& name, const std::string& password, const net::TableOptions& options) {
    send(net::Create{net::kProtocolVersion, name, password, options});
}

void TableClient::join(const std::string& table, const std::string& name, const std::string& password) {
    send(net::Join{net::kProtocolVersion, table, name, password});
}

void TableClient::resume() { send(net::Resume{net::kProtocolVersion, table_, token_, lastEvent_}); }

bool TableClient::handle(std::string_view text) {
    std::optional<net::ServerMessage> message = net::decodeServer(text);
    if (!message) return false;
    if (const auto* w = std::get_if<net::Welcome>(&*message)) {
        seat_ = w->seat;
        table_ = w->table;
        token_ = w->token;
        creator_ = w->creator;
    } else if (const auto* r = std::get_if<net::Refused>(&*message)) {
        refused_ = *r;
    } else if (const auto* i = std::get_if<net::Illegal>(&*message)) {
        illegal_ = i->reason;
    } else if (auto* u = std::get_if<net::Update>(&*message)) {
        for (const net::Event& e : u->events)
            if (e.number > lastEvent_) {
                events_.push_back(e);
                lastEvent_ = e.number;
            }
        view_ = u->view;
    } else if (const auto* g = std::get_if<net::GameRecordMessage>(&*message)) {
        const record::DecodedRecord decoded = record::decodeRecord(g->record);
        // A record that fails to decode is dropped, and any record held before stays.
        if (decoded.ok()) record_ = decoded.record;
    } else if (const auto* c = std::get_if<net::Closing>(&*message)) {
        closing_ = c->reason;
    }
    // Called after the state above is updated, so the listener reads the new values.
    if (onMessage) onMessage(*message);
    return true;
}

}  // namespace kez::client
