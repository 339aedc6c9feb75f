#!/usr/bin/env python3
"""The Windows release zip holds what a user needs and nothing that would not run on a
plain Windows: the application, the VST3 bundle in the layout Windows hosts load, the
five factory presets as the Linux build's preset tool wrote them, the licences and the
text that says where each part goes; both binaries stripped, importing only Windows' own
DLLs, and the VST3 module exporting the entry points hosts call.

    release_zip.py ZIP LINUX_PRESETS OBJDUMP
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

PRODUCT = "ZOZERAZ Zerizazu"
APP = f"{PRODUCT}.exe"
MODULE = f"{PRODUCT}.vst3/Contents/x86_64-win/{PRODUCT}.vst3"
PRESET_FOLDER = f"VST3 Presets/Zozeraz Lab/{PRODUCT}/"
PRESETS = 5
# Files and a phrase each must hold.
TEXTS = {
    "COPYING.txt": "GNU GENERAL PUBLIC LICENSE",
    "README.txt": r"C:\Program Files\Common Files\VST3",
    "Licences/libpng.txt": "PNG Reference Library",
    "Licences/libjpeg-turbo.txt": "libjpeg-turbo",
    "Licences/libjpeg-turbo-ijg.txt": "Independent JPEG Group",
    "Licences/zlib.txt": "zlib",
    "Licences/musl.txt": "musl",
}
# What every 64-bit Windows has in System32: the C run time (msvcrt) and the Win32 API.
WINDOWS_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "rpcrt4.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "usp10.dll", "uxtheme.dll",
    "version.dll", "winhttp.dll", "wininet.dll", "winmm.dll", "ws2_32.dll", "wsock32.dll",
}
# A VST3 module on Windows: the factory, and the calls around loading and unloading it.
MODULE_EXPORTS = {"GetPluginFactory", "InitDll", "ExitDll"}


def check_binary(objdump, path, name, exports, problems):
    headers = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    imports = sorted({dll.lower() for dll in re.findall(r"DLL Name: (\S+)", headers)})
    print(f"{name} imports: {', '.join(imports)}")
    for dll in imports:
        if dll not in WINDOWS_DLLS:
            problems.append(f"{name} imports {dll}, which Windows does not have")
    if not imports:
        problems.append(f"{name} has no import table: not a Windows program?")
    sections = subprocess.run([objdump, "-h", path], capture_output=True, text=True, check=True).stdout
    symbols = subprocess.run([objdump, "-t", path], capture_output=True, text=True, check=True).stdout
    if ".debug" in sections or re.search(r"^\[\s*\d+\]", symbols, re.M):
        problems.append(f"{name} is not stripped")
    for export in exports:
        if not re.search(rf"\b{export}$", headers, re.M):
            problems.append(f"{name} does not export {export}")


def main():
    zip_path, linux_presets, objdump = sys.argv[1:4]
    problems = []
    with zipfile.ZipFile(zip_path) as archive, tempfile.TemporaryDirectory() as folder:
        files = {i.filename: i for i in archive.infolist() if not i.is_dir()}
        print("\n".join(sorted(files)))
        expected_presets = {}
        for root, _, names in os.walk(linux_presets):
            for n in names:
                path = os.path.join(root, n)
                with open(path, "rb") as f:
                    expected_presets["VST3 Presets/" + os.path.relpath(path, linux_presets)] = f.read()
        if len(expected_presets) != PRESETS or not all(p.startswith(PRESET_FOLDER) for p in expected_presets):
            problems.append(f"the Linux build's presets in {linux_presets} are not {PRESETS} in {PRESET_FOLDER}")
        expected = {APP, MODULE, *TEXTS, *expected_presets}
        for name in sorted(expected - files.keys()):
            problems.append(f"missing: {name}")
        for name in sorted(files.keys() - expected):
            problems.append(f"not expected: {name}")
        for name, data in expected_presets.items():
            if name in files and archive.read(name) != data:
                problems.append(f"{name} differs from the preset the Linux build wrote")
        for name, phrase in TEXTS.items():
            if name in files and phrase not in archive.read(name).decode("utf-8", "replace"):
                problems.append(f"{name} does not say {phrase!r}")
        for name, exports in ((APP, ()), (MODULE, MODULE_EXPORTS)):
            if name in files:
                check_binary(objdump, archive.extract(name, folder), name, exports, problems)
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
