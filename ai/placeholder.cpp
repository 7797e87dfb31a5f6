// Computer players.
