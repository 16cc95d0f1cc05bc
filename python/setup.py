"""Installs the zorlan module: CMake builds its core from the project's tree, offline.

    python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation ./python
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

PROJECT = pathlib.Path(__file__).resolve().parent.parent


def project_version():
    text = (PROJECT / "CMakeLists.txt").read_text()
    return re.search(r"project\(Zorlan VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """The core as the project's own build makes it, copied into the package."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(PROJECT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                     "-DZORLAN_PYTHON=ON", "-DZORLAN_GUI=OFF", "-DZORLAN_BENCH=OFF",
                     f"-DPython_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build), "--target", "_core", "-j", jobs], check=True)
        built = next((build / "python" / "zorlan").glob("_core*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="zorlan",
    version=project_version(),
    description="Worlds of the Zorlan simulator of evolutionary games on a lattice",
    packages=["zorlan"],
    ext_modules=[Extension("zorlan._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    install_requires=["numpy"],
    python_requires=">=3.9",
)
