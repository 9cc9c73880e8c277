"""Installs the build into a temporary prefix and checks the layout with the desktop's own tools:
the program folder with everything the program finds beside itself and the library that ships with it,
the command link, the desktop entry (desktop-file-validate) and the project file type (xmllint,
update-mime-database). An install whose library was never drawn fails.

Usage: check_install.py <cmake> <build folder> <program folder of the build>"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAM_FILES = [
    "vellumcraft", "vellumcraft-scanhost", "libEffects.so", "libRastrum.so", "qz_txt.deu", "qz_res.deu", "qz_splash.deu",
    "qz_about.deu", "c1.csr", "c10.csr", "vellumcraft.png", "Sound/tick.wav", "Sound/click.wav",
]


def check(condition, text, failures):
    if not condition:
        failures.append(text)


def check_install_without_library(cmake, build, program_folder, failures):
    """Runs the build's install script with the library's folder named where nothing was drawn."""
    with open(os.path.join(build, "cmake_install.cmake"), encoding="utf-8") as script_file:
        script = script_file.read()
    library = '"' + os.path.join(program_folder, "library") + '"'
    check(script.count(library) == 1, "the install script names the library folder not once", failures)
    with tempfile.TemporaryDirectory() as temp:
        missing = os.path.join(temp, "nie-gezeichnet")
        # The manifest goes to the temporary folder too, not into the build.
        script = script.replace(library, '"' + missing + '"').replace(
            f'file(WRITE "{build}/', f'file(WRITE "{temp}/')
        path = os.path.join(temp, "cmake_install.cmake")
        with open(path, "w", encoding="utf-8") as copy:
            copy.write(script)
        result = subprocess.run([cmake, f"-DCMAKE_INSTALL_PREFIX={temp}/prefix", "-P", path],
                                capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        check(result.returncode != 0 and "nie-gezeichnet" in result.stderr,
              "an install without the library succeeds silently", failures)


def main():
    cmake, build, program_folder_of_build = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        program_folder = os.path.join(prefix, "lib", "vellumcraft")
        for name in PROGRAM_FILES:
            check(os.path.isfile(os.path.join(program_folder, name)), f"missing lib/vellumcraft/{name}", failures)
        check(os.access(os.path.join(program_folder, "vellumcraft"), os.X_OK), "the program is not executable",
              failures)
        check(glob.glob(os.path.join(program_folder, "plugins", "*.phl")), "no codec plug-ins", failures)
        check(os.path.isfile(os.path.join(program_folder, "hilfe", "email.html")), "no e-mail help page", failures)
        for name in ("Vorlagen/Templ.dat", "Bilder/albums.dat", "Cliparts/albums.dat", "Rahmen/albums.dat",
                     "Schablonen/albums.dat"):
            check(os.path.isfile(os.path.join(program_folder, "library", name)), f"no library/{name}", failures)

        command = os.path.join(prefix, "bin", "vellumcraft")
        check(os.path.islink(command), "bin/vellumcraft is no link", failures)
        check(os.path.realpath(command) == os.path.realpath(os.path.join(program_folder, "vellumcraft")),
              "bin/vellumcraft does not lead to the program folder", failures)
        check(not os.path.isabs(os.readlink(command)), "the link is not relative: the prefix cannot move",
              failures)

        desktop = os.path.join(prefix, "share", "applications", "vellumcraft.desktop")
        with open(desktop, encoding="utf-8") as entry:
            lines = entry.read().splitlines()
        check("Exec=vellumcraft %f" in lines, "the desktop entry does not run vellumcraft %f", failures)
        check("MimeType=application/x-vellumcraft-project;" in lines, "the desktop entry names no project type",
              failures)
        check(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "48x48", "apps", "vellumcraft.png")),
              "no icon in the icon theme", failures)
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
            check(result.returncode == 0 and not result.stdout.strip(),
                  f"desktop-file-validate: {result.stdout}{result.stderr}", failures)

        mime = os.path.join(prefix, "share", "mime")
        package = os.path.join(mime, "packages", "vellumcraft.xml")
        result = subprocess.run(["xmllint", "--noout", package], capture_output=True, text=True)
        check(result.returncode == 0, f"xmllint: {result.stderr}", failures)
        # The database the desktop builds from the package must map *.qzp to the project type.
        shutil.copy("/usr/share/mime/packages/freedesktop.org.xml", os.path.join(mime, "packages"))
        subprocess.run(["update-mime-database", mime], check=True, capture_output=True)
        with open(os.path.join(mime, "globs2"), encoding="utf-8") as globs:
            check(any(line.strip().endswith(":application/x-vellumcraft-project:*.qzp") for line in globs),
                  "update-mime-database does not map *.qzp", failures)
        check(os.path.isfile(os.path.join(mime, "application", "x-vellumcraft-project.xml")),
              "update-mime-database made no entry for the project type", failures)
    check_install_without_library(cmake, build, program_folder_of_build, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
