#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the Debian package from this build tree and checks it as a
distribution would: its name, its control fields, its file list and their
modes, no RUNPATH in the program, the installed program's commands
(e2e/run_commands.py), then desktop-file-validate, appstreamcli and lintian
on what it installs, each where it is installed.

Beside it, the C++ library's two packages: libmorvale2 with the shared
library alone, libmorvale-dev with its headers and CMake package, on which
examples/cpp builds and runs from the unpacked packages; lintian on all three.

With --python=SUFFIX (the module's file suffix, .cpython-311-x86_64-linux-gnu.so),
the Python module too: its files in dist-packages, python3 among the
dependencies, and the module imported from the unpacked package alone.

Usage: package.py CPACK BUILD_DIR VERSION --home-page=ADDRESS [--python=SUFFIX]
Exits 77 (skipped) where dpkg-deb is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
APP = "io.github.morvale.Morvale"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

cpack, build_dir, version = sys.argv[1:4]
home_page = sys.argv[4].removeprefix("--home-page=")
python_suffix = sys.argv[5].removeprefix("--python=") if len(sys.argv) > 5 else ""
MODULE_DIR = "usr/lib/python3/dist-packages/morvale"
LIBRARY_PACKAGE = "libmorvale" + version.split(".")[0]

EXPECTED_FILES = {
    "usr/bin/morvale": 0o755,
    "usr/libexec/morvale/morvale-window": 0o755,
    "usr/libexec/morvale/morvale-chart.so": 0o644,
    "usr/libexec/morvale/morvale-printing.so": 0o644,
    f"usr/share/applications/{APP}.desktop": 0o644,
    f"usr/share/metainfo/{APP}.metainfo.xml": 0o644,
    f"usr/share/icons/hicolor/scalable/apps/{APP}.svg": 0o644,
    "usr/share/man/man1/morvale.1.gz": 0o644,
    "usr/share/bash-completion/completions/morvale": 0o644,
    "usr/share/morvale/index.html": 0o644,
    "usr/share/doc/morvale/copyright": 0o644,
    "usr/share/doc/morvale/changelog.gz": 0o644,
}
EXPECTED_FILES.update({f"usr/share/icons/hicolor/{s}x{s}/apps/{APP}.png": 0o644 for s in ICON_SIZES})
if python_suffix:
    EXPECTED_FILES.update({f"{MODULE_DIR}/{name}": 0o644
                           for name in ["__init__.py", "__init__.pyi", "py.typed", "dask.py", "_morvale" + python_suffix]})

# Libraries the program links, which dpkg-shlibdeps must find, and what it
# needs beyond them.
EXPECTED_DEPENDS = (["python3"] if python_suffix else []) + ["libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                    "libqt6charts6", "libqt6svg6", "fonts-liberation", "qt6-qpa-plugins"]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=240)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} ended with {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


if not shutil.which("dpkg-deb"):
    print("SKIP: dpkg-deb is missing (scripts/setup --test installs dpkg-dev)")
    sys.exit(SKIP)

work = tempfile.mkdtemp(prefix="morvale-package-")
try:
    run(cpack, "-G", "DEB", "-B", work, "--config", os.path.join(build_dir, "CPackConfig.cmake"))
    architecture = run("dpkg", "--print-architecture").stdout.strip()
    deb = os.path.join(work, f"morvale_{version}_{architecture}.deb")
    if not os.path.isfile(deb):
        raise RuntimeError(f"no {os.path.basename(deb)} among {sorted(os.listdir(work))}")
    library_debs = [os.path.join(work, f"{name}_{version}_{architecture}.deb")
                    for name in (LIBRARY_PACKAGE, "libmorvale-dev")]
    for library_deb in library_debs:
        if not os.path.isfile(library_deb):
            raise RuntimeError(f"no {os.path.basename(library_deb)} among {sorted(os.listdir(work))}")

    # Control fields.
    control = run("dpkg-deb", "--field", deb).stdout
    fields = dict(re.findall(r"^(\S+): (.*)$", control, re.MULTILINE))
    for name, value in {"Package": "morvale", "Version": version, "Architecture": architecture,
                        "Section": "math", "Priority": "optional"}.items():
        if fields.get(name) != value:
            fail(f"{name} is {fields.get(name)!r}, expected {value!r}")
    if not re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>", fields.get("Maintainer", "")):
        fail(f"Maintainer {fields.get('Maintainer')!r} is not Name <address>")
    if fields.get("Description") != "explore the partitions of an integer":
        fail(f"Description's synopsis is {fields.get('Description')!r}")
    if len(re.findall(r"^ \S", control, re.MULTILINE)) < 3:
        fail("Description has no extended text")
    depends = {re.split(r"[\s(]", d.strip())[0] for d in fields.get("Depends", "").split(",")}
    for package in EXPECTED_DEPENDS:
        if package not in depends:
            fail(f"Depends lacks {package}: {fields.get('Depends')!r}")
    # FLINT's library and GMP's, loaded by the programs when first needed, whose
    # packages carry their sonames' numbers (libflint17, libgmp10).
    for library in ("flint", "gmp"):
        if not any(re.fullmatch(rf"lib{library}[0-9.a-z]*", package) for package in depends):
            fail(f"Depends lacks {library}'s library: {fields.get('Depends')!r}")
    # The help page, from the credit strip and F1, opens through xdg-open.
    recommends = {re.split(r"[\s(]", r.strip())[0] for r in fields.get("Recommends", "").split(",")}
    if "xdg-utils" not in recommends:
        fail(f"Recommends lacks xdg-utils: {fields.get('Recommends')!r}")
    if re.match(r"https?://", home_page):
        if fields.get("Homepage") != home_page:
            fail(f"Homepage is {fields.get('Homepage')!r}, expected {home_page!r}")
    elif "Homepage" in fields:
        fail(f"Homepage {fields['Homepage']!r} although the home page is not a web address")

    # Files: exactly those expected, owned by root, with their modes, all under /usr.
    listed = {}
    for line in run("dpkg-deb", "--contents", deb).stdout.splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        path = path.removeprefix("./").rstrip("/")
        if owner != "root/root":
            fail(f"{path} is owned by {owner}")
        if mode.startswith("d"):
            if mode != "drwxr-xr-x":
                fail(f"folder {path} has mode {mode}")
            if path and path != "usr" and not path.startswith("usr/"):
                fail(f"folder {path} lies outside /usr")
        else:
            listed[path] = mode
    for path in sorted(set(listed) - set(EXPECTED_FILES)):
        fail(f"unexpected file {path}")
    for path, mode in sorted(EXPECTED_FILES.items()):
        if path not in listed:
            fail(f"missing file {path}")
        elif listed[path] != "-" + "".join("rwx"[i % 3] if mode & (1 << (8 - i)) else "-" for i in range(9)):
            fail(f"{path} has mode {listed[path]}, expected {oct(mode)}")

    # The installed programs and the chart module find their libraries
    # without a RUNPATH; the commands' program loads none of Qt.
    root = os.path.join(work, "root")
    run("dpkg-deb", "--extract", deb, root)
    for program in ("usr/bin/morvale", "usr/libexec/morvale/morvale-window", "usr/libexec/morvale/morvale-chart.so",
                    "usr/libexec/morvale/morvale-printing.so"):
        dynamic = run("readelf", "--dynamic", os.path.join(root, program)).stdout
        if re.search(r"\((RUNPATH|RPATH)\)", dynamic):
            fail(f"the installed {program} has a RUNPATH or RPATH")
        if program == "usr/bin/morvale" and re.search(r"\(NEEDED\).*libQt", dynamic):
            fail(f"the installed {program} needs Qt")
        # The window program loads Qt Charts and Qt SVG with its chart module,
        # Qt Print Support with its printing module.
        if program.endswith("morvale-window") and re.search(r"\(NEEDED\).*libQt6(Charts|Svg|PrintSupport)", dynamic):
            fail(f"the installed {program} needs Qt Charts, Qt SVG or Qt Print Support")

    # The modules find every library they need and export their entries (read,
    # not loaded: a sanitizer build's module cannot be loaded into Python).
    for module_file, entries in [("morvale-chart.so", ["MorvaleMakeChartWindow"]),
                                 ("morvale-printing.so", ["MorvalePrintText", "MorvaleSetUpPrinterInDialog"])]:
        module = os.path.join(root, "usr/libexec/morvale", module_file)
        libraries = run("ldd", module, check=False)
        if libraries.returncode != 0 or "not found" in libraries.stdout:
            fail(f"the installed {module_file} does not find its libraries:\n{libraries.stdout}{libraries.stderr}")
        exported = set(re.findall(r"\sFUNC\s+GLOBAL\s+DEFAULT\s+\d+\s+(\S+)$",
                                  run("readelf", "--wide", "--dyn-syms", module).stdout, re.MULTILINE))
        for entry in entries:
            if entry not in exported:
                fail(f"the installed {module_file} does not export its entry {entry}")

    # The library's packages: the shared library alone in one, with its
    # shlibs and the ldconfig trigger; the example program built on both
    # unpacked, with CMake's package and nothing of this tree.
    library_root = os.path.join(work, "library-root")
    for library_deb in library_debs:
        run("dpkg-deb", "--extract", library_deb, library_root)
    shared = sorted(line.split()[-1 if "->" not in line else -3].removeprefix("./")
                    for line in run("dpkg-deb", "--contents", library_debs[0]).stdout.splitlines()
                    if not line.startswith("d") and "/doc/" not in line)
    if shared != ["usr/lib/libmorvale.so.2", f"usr/lib/libmorvale.so.{version}"]:
        fail(f"{LIBRARY_PACKAGE} holds {shared}")
    control = run("dpkg-deb", "--info", library_debs[0]).stdout
    for member in ("shlibs", "triggers"):
        if not re.search(rf"^ +\d+ bytes, +\d+ lines +{member}\b", control, re.MULTILINE):
            fail(f"{LIBRARY_PACKAGE} has no {member} control file")
    cmake = os.path.join(os.path.dirname(cpack), "cmake")
    example = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "cpp")
    built = os.path.join(work, "example")
    run(cmake, "-S", example, "-B", built, f"-DCMAKE_PREFIX_PATH={os.path.join(library_root, 'usr')}",
        "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF")
    run(cmake, "--build", built)
    printed = subprocess.run([os.path.join(built, "partitions")], capture_output=True, text=True, timeout=60,
                             env={"LD_LIBRARY_PATH": os.path.join(library_root, "usr/lib")}).stdout
    if not printed.startswith("p(100) = 190569292\n"):
        fail(f"the example on the library's packages printed {printed!r}")

    # The installed program's commands, as a script runs them.
    commands = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e",
                                                            "run_commands.py"),
                               os.path.join(root, "usr/bin/morvale")], capture_output=True, text=True, timeout=240)
    print(commands.stdout.strip())
    if commands.returncode != 0:
        fail("the installed program's commands do not all answer as enumerated")

    # With no command the installed program hands the window to the window
    # program in its private folder, which alone says that no display is
    # set; copied away from that folder, it says it cannot start it.
    no_display = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    alone = os.path.join(work, "alone")
    os.mkdir(alone)
    shutil.copy(os.path.join(root, "usr/bin/morvale"), alone)
    for program, status, message in [
        (os.path.join(root, "usr/bin/morvale"), 1,
         "morvale: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set\n"),
        (os.path.join(alone, "morvale"), 1,
         f"morvale: cannot start the window program {alone}/../libexec/morvale/morvale-window: "
         "No such file or directory\n"),
    ]:
        started = subprocess.run([program], env=no_display, capture_output=True, text=True, timeout=60)
        if (started.returncode, started.stdout, started.stderr) != (status, "", message):
            fail(f"{program} with no command ended with {started.returncode}, "
                 f"stdout {started.stdout!r}, stderr {started.stderr!r}; expected {status} and {message!r}")

    validators = [
        ("desktop-file-validate", [os.path.join(root, f"usr/share/applications/{APP}.desktop")]),
        ("appstreamcli", ["validate", "--no-net", os.path.join(root, f"usr/share/metainfo/{APP}.metainfo.xml")]),
        ("lintian", ["--fail-on", "error,warning", "--display-info", deb, *library_debs]),
    ]
    for tool, arguments in validators:
        if not shutil.which(tool):
            print(f"NOTE: {tool} is missing, not run (scripts/setup --test installs it)")
            continue
        result = run(tool, *arguments, check=False)
        output = (result.stdout + result.stderr).strip()
        print(f"{tool}: status {result.returncode}" + (f"\n{output}" if output else ""))
        lines = [line for line in output.splitlines() if not line.startswith("running with root privileges")]
        if tool == "desktop-file-validate" and (result.returncode or lines):
            fail("desktop-file-validate is not silent")
        if tool == "appstreamcli" and (result.returncode or any(re.match(r"[EW]:", line) for line in lines)):
            fail("appstreamcli reports errors or warnings")
        if tool == "lintian" and (result.returncode or any(re.match(r"[EW]:", line) for line in lines)):
            fail("lintian reports errors or warnings")
finally:
    shutil.rmtree(work, ignore_errors=True)

print("package checked" if not failures else f"{len(failures)} problems")
sys.exit(1 if failures else 0)
