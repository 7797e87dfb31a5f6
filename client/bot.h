#pragma once
// A network player that plays its seat as a computer seat of the game would: the card choice
// on what its seat may see. It acts through the person's controls, one message at a time, each
// only once the server has shown the last one handled, so it never acts twice on one view.
#include "table_client.h"

namespace kez::client {

class Bot {
public:
    explicit Bot(TableClient& client, bool strong = false) : client_(client), strong_(strong) {}
    // Looks at the client's view after each message and acts if its seat is to act.
    void step();

private:
    TableClient& client_;
    bool strong_;
    std::int64_t sentAt_ = -1;  // the table's step when the bot last acted
    std::vector<Card> planned_;  // the cards chosen for this turn
};

// The cards a seat would lay, in order, on the position its view shows; none means it takes.
// The Strong player judges the view as it would its own seat's observation.
std::vector<Card> botChoice(const net::SeatView& view, bool strong = false);

}  // namespace kez::client
