#!/usr/bin/python3
"""A speech-dispatcher output module that writes what it is given to speak to a file instead of
a sound card: one line per message, the time it arrived (seconds since the epoch), a tab, and
the text without its SSML markup. A test reads the file to learn what reached the speech
server, and when.

speech-dispatcher starts it as `module CONFIG_FILE` and talks to it over standard input and
output; the module's configuration file holds one line, `SpeechFile "PATH"`.
"""

import html
import re
import sys
import time

_TAG = re.compile(r"<[^>]*>")


def speech_file(config: str) -> str:
    with open(config, encoding="utf-8") as lines:
        for line in lines:
            key, _, value = line.strip().partition(" ")
            if key == "SpeechFile":
                return value.strip().strip('"')
    raise SystemExit(f"{config}: no SpeechFile line")


def plain(ssml: str) -> str:
    """The words of a message: markup gone, entities read, lines joined."""
    return " ".join(html.unescape(_TAG.sub(" ", ssml)).split())


class Module:
    def __init__(self, out_path: str) -> None:
        self.speech = open(out_path, "a", encoding="utf-8", buffering=1)

    def reply(self, *lines: str) -> None:
        for line in lines:
            sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def block(self) -> list[str]:
        """The lines up to the closing dot; a doubled leading dot is a dot of the text."""
        lines = []
        for line in sys.stdin:
            line = line.rstrip("\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith("..") else line)
        return lines

    def speak(self) -> None:
        self.reply("202 OK RECEIVING MESSAGE")
        text = plain("\n".join(self.block()))
        arrived = time.time()
        self.reply("200 OK SPEAKING", "701 BEGIN")
        self.speech.write(f"{arrived:.6f}\t{text}\n")
        self.reply("702 END")

    def settings(self, acknowledged: str, done: str) -> None:
        self.reply(acknowledged)
        self.block()
        self.reply(done)

    def run(self) -> int:
        for line in sys.stdin:
            command = line.strip()
            if command == "INIT":
                self.reply("299-speech written to a file", "299 OK LOADED SUCCESSFULLY")
            elif command == "AUDIO":
                self.settings("207 OK RECEIVING AUDIO SETTINGS", "203 OK AUDIO INITIALIZED")
            elif command == "SET":
                self.settings("203 OK RECEIVING SETTINGS", "203 OK SETTINGS RECEIVED")
            elif command == "LOGLEVEL":
                self.settings("207 OK RECEIVING LOGLEVEL SETTINGS", "203 OK LOGLEVEL SET")
            elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
                self.speak()
            elif command.startswith("LIST VOICES"):
                self.reply("200-file\ten\tnone", "200 OK VOICE LIST SENT")
            elif command.startswith("DEBUG"):
                self.reply("200 OK DEBUGGING SET")
            elif command in ("STOP", "PAUSE"):
                # Every message has ended by the time the next command is read: nothing to stop.
                continue
            elif command == "QUIT":
                self.reply("210 OK QUIT")
                return 0
            else:
                self.reply("300 ERROR UNKNOWN COMMAND")
        return 0


def main() -> int:
    if len(sys.argv) < 2:
        print("usage: speech_file_module.py CONFIG_FILE", file=sys.stderr)
        return 2
    return Module(speech_file(sys.argv[1])).run()


if __name__ == "__main__":
    sys.exit(main())
