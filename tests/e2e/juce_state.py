#!/usr/bin/env python3
"""Reads and writes the standalone app's settings file without the app.

The app keeps its saved state in the settings file's "filterState" entry:
JUCE's binary XML wrapper (magic, length, UTF-8 XML, NUL) encoded with JUCE's
own base64 variant ("<size>.<chars>", bits taken little-endian six at a time).

  juce_state.py write SETTINGS_FILE [--unmuted] [--audio-setup XML] ID=VALUE...
                                                 write a settings file holding a state (input muted
                                                 unless --unmuted; the audio device as saved by JUCE)
  juce_state.py read SETTINGS_FILE ID            print one parameter of the stored state
"""
import struct
import sys
import xml.etree.ElementTree as ET

ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
MAGIC = 0x21324356


def encode_block(data: bytes) -> str:
    bits = int.from_bytes(data, "little")
    chars = (len(data) * 8 + 5) // 6
    return f"{len(data)}." + "".join(ALPHABET[(bits >> (6 * i)) & 63] for i in range(chars))


def decode_block(text: str) -> bytes:
    size, _, chars = text.partition(".")
    bits = 0
    for i, c in enumerate(chars):
        bits |= ALPHABET.index(c) << (6 * i)
    return (bits & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def wrap_xml(xml_text: str) -> bytes:
    body = xml_text.encode("utf-8") + b"\0"
    return struct.pack("<II", MAGIC, len(body) - 1) + body


def unwrap_xml(data: bytes) -> str:
    magic, length = struct.unpack("<II", data[:8])
    assert magic == MAGIC, "not a JUCE binary XML block"
    return data[8:8 + length].decode("utf-8")


def write(path: str, args):
    muted, audio_setup, assignments = True, None, []
    args = list(args)
    while args:
        arg = args.pop(0)
        if arg == "--unmuted":
            muted = False
        elif arg == "--audio-setup":
            audio_setup = args.pop(0)
        else:
            assignments.append(arg)
    params = "".join(f'<PARAM id="{k}" value="{v}"/>' for k, v in (a.split("=", 1) for a in assignments))
    state = encode_block(wrap_xml(f"<ZOZERAZ>{params}</ZOZERAZ>"))
    # JUCE's settings file keeps an XML value as a child element of its VALUE.
    device = f'  <VALUE name="audioSetup">{audio_setup}</VALUE>\n' if audio_setup else ""
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n'
                f'  <VALUE name="shouldMuteInput" val="{int(muted)}"/>\n' + device +
                f'  <VALUE name="filterState" val="{state}"/>\n</PROPERTIES>\n')


def read(path: str, param_id: str):
    props = ET.parse(path).getroot()
    entry = props.find("VALUE[@name='filterState']")
    state = ET.fromstring(unwrap_xml(decode_block(entry.get("val"))))
    child = state.find(f"PARAM[@id='{param_id}']")
    print(child.get("value"))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3:])
    else:
        read(sys.argv[2], sys.argv[3])
