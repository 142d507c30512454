// SPDX-License-Identifier: BSD-3-Clause
// The Python module: leafpress.convert() on the public C++ interface. Its
// keyword options are the library's, so the option table is their one
// source; the interpreter's lock is released while a document converts.
#include <leafpress/leafpress.h>

#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// What a conversion gives Python: the result, and the document itself when
// it went to memory.
struct PyResult {
  leafpress::Result result;
  // Set only when target was None, and only after the conversion succeeded.
  std::optional<py::bytes> data;
};

// A path as the file system's bytes (os.fsencode), so that a name that is
// not UTF-8 still names its file.
std::string FileName(const py::object& path) {
  // os.fsencode accepts str, bytes or os.PathLike and returns bytes, which cast to std::string
  // unchanged.
  return py::module_::import("os").attr("fsencode")(path).cast<std::string>();
}

// Python's spelling of a bool, for the docstring's defaults and help prefixes.
std::string Repr(bool value) { return value ? "True" : "False"; }

// help(leafpress.convert): the fixed arguments, then one line per option
// from the library's own list.
std::string ConvertDoc() {
  std::string doc =
      "convert(source, target=None, *, password=None, progress=None, **options) -> Result\n\n"
      "Converts a PDF document into a Word document (.docx).\n\n"
      "source    the PDF: a path (str or os.PathLike) or its bytes.\n"
      "target    where the document goes: a path, written beside itself as <target>.partial and\n"
      "          moved into place when complete (an existing file stays as it was when the\n"
      "          conversion fails); None: the document is returned as Result.data.\n"
      "password  for an encrypted PDF: a str, or a callable(attempt) returning the password to\n"
      "          try (attempt counts from 1; None gives up), asked at most " +
      std::to_string(leafpress::kPasswordAttempts) +
      " times.\n"
      "progress  a callable(pages_done, page_count) called after each page; returning False\n"
      "          cancels (CancelledError), and an exception it raises cancels and is raised again.\n\n"
      "Options (keyword arguments; their defaults are the command line's):\n";
  // One entry per option; for example, a number option with default 0 and range 1 to 10 prints
  // "name=0 (1 to 10)", and a text option prints '' followed by the words for what empty means.
  for (const leafpress::OptionInfo& info : leafpress::AvailableOptions()) {
    std::string line = info.name + "=";
    switch (info.kind) {
      case leafpress::OptionKind::kSwitch: line += Repr(info.switchDefault); break;
      case leafpress::OptionKind::kNumber:
        line += std::to_string(info.numberDefault) + " (" + std::to_string(info.least) + " to " +
                std::to_string(info.most) + ")";
        break;
      case leafpress::OptionKind::kText:
        line += "'' (" + info.textDefault + ")";
        break;
    }
    // A switch's help says what the command line's switch does: "images"
    // is described by "--no-images", so as what False does.
    const std::string when = info.kind == leafpress::OptionKind::kSwitch ? Repr(info.helpWhen) + ": " : "";
    doc += "  " + line + "\n      " + when + info.help + "\n";
  }
  doc +=
      "\nRaises PasswordError when no password opens the PDF, CancelledError when progress stops it,\n"
      "ConversionError for every other failure (its message is the command line's), TypeError for\n"
      "an unknown option or a value of the wrong type, ValueError for a value out of range.\n"
      "Conversions run one at a time in a process; other Python threads run meanwhile.";
  return doc;
}

// The keyword options onto the library's, each checked against its kind.
leafpress::Options TakeOptions(const py::kwargs& given) {
  // Starts from the command line's defaults, so only the keywords given change anything; each
  // value's Python type is checked before the library's setter sees it.
  leafpress::Options options;
  const std::vector<leafpress::OptionInfo> infos = leafpress::AvailableOptions();
  for (const auto& [key, value] : given) {
    const std::string name = py::cast<std::string>(key);
    const auto info = std::find_if(infos.begin(), infos.end(),
                                   [&name](const leafpress::OptionInfo& i) { return i.name == name; });
    // Worded like Python's own error for an unexpected keyword argument.
    if (info == infos.end()) throw py::type_error("convert() got an unexpected keyword argument '" + name + "'");
    try {
      switch (info->kind) {
        case leafpress::OptionKind::kSwitch:
          // Only a real bool is taken, so 1 or 0 is refused.
          if (!py::isinstance<py::bool_>(value)) throw py::type_error(name + " takes True or False");
          options.SetSwitch(name, value.cast<bool>());
          break;
        case leafpress::OptionKind::kNumber:
          // bool is a subclass of int in Python, so True would otherwise pass as the number 1.
          if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) {
            throw py::type_error(name + " takes a whole number");
          }
          // A Python int beyond int32 makes the cast throw cast_error, which becomes ValueError
          // below; e.g. 2**40 gives "name is out of range".
          options.SetNumber(name, value.cast<int32_t>());
          break;
        case leafpress::OptionKind::kText:
          if (!py::isinstance<py::str>(value)) throw py::type_error(name + " takes a str");
          options.SetText(name, value.cast<std::string>());
          break;
      }
    } catch (const std::out_of_range& error) {
      throw py::value_error(error.what());
    } catch (const py::cast_error&) {
      throw py::value_error(name + " is out of range");
    }
  }
  return options;
}

PyResult Convert(const py::object& source, const py::object& target, const py::object& password,
                 const py::object& progress, const py::kwargs& given) {
  // Options are checked before any callback or file is set up, so a bad keyword raises before
  // anything is opened.
  leafpress::Options options = TakeOptions(given);
  leafpress::Callbacks callbacks;
  // A callback's exception, kept to be raised once the conversion ended.
  std::optional<py::error_already_set> raised;

  if (!password.is_none()) {
    if (py::isinstance<py::str>(password)) {
      options.SetPassword(password.cast<std::string>());
    } else if (PyCallable_Check(password.ptr())) {
      // The lambdas hold password, progress and raised by reference; that is valid because Convert
      // calls them only before returning, within this function.
      callbacks.password = [&password, &raised](int attempt) -> std::optional<std::string> {
        // Callbacks run while the conversion has released the interpreter's lock, so each takes it
        // back before touching Python.
        py::gil_scoped_acquire gil;
        try {
          const py::object answer = password(attempt);
          if (answer.is_none()) return std::nullopt;
          return answer.cast<std::string>();
        } catch (py::error_already_set& error) {
          raised.emplace(std::move(error));
          return std::nullopt;
        }
      };
    } else {
      throw py::type_error("password takes a str or a callable");
    }
  }
  if (!progress.is_none()) {
    if (!PyCallable_Check(progress.ptr())) throw py::type_error("progress takes a callable");
    callbacks.progress = [&progress, &raised](int done, int count) {
      py::gil_scoped_acquire gil;
      try {
        const py::object answer = progress(done, count);
        // None (a function that returns nothing) goes on.
        return answer.is_none() || py::bool_(answer);
      } catch (py::error_already_set& error) {
        // Returning false cancels, so the library cleans up and throws CancelledError, which gives
        // way to the kept exception.
        raised.emplace(std::move(error));
        return false;
      }
    };
  }

  std::string bytes;
  leafpress::Input input;
  if (py::isinstance<py::bytes>(source)) {
    // The bytes are copied into a local string that outlives the Convert call, as Input::Memory
    // requires of its data.
    bytes = source.cast<std::string>();
    input = leafpress::Input::Memory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  } else {
    input = leafpress::Input::File(FileName(source));
  }
  // The library fills this only when the conversion succeeds.
  std::vector<uint8_t> document;
  const leafpress::Output output =
      target.is_none()
          ? leafpress::Output::Memory(document)
          : leafpress::Output::File(FileName(target));

  PyResult out;
  try {
    // The lock is released only inside the try block and taken back when the block is left, even
    // by an exception, so the catch handler and the lines after it run holding it.
    py::gil_scoped_release released;
    out.result = leafpress::Convert(input, output, options, callbacks);
  } catch (const leafpress::ConversionError&) {
    // A callback's own exception takes precedence over the ConversionError it caused.
    if (raised) throw std::move(*raised);
    throw;
  }
  // A kept exception is raised even when Convert returned a result.
  if (raised) throw std::move(*raised);
  // Copies the document into a Python bytes object.
  if (target.is_none()) out.data = py::bytes(reinterpret_cast<const char*>(document.data()), document.size());
  return out;
}

}  // namespace

PYBIND11_MODULE(leafpress, m) {
  m.doc() = "Converts PDF documents into editable Word documents (.docx): see help(leafpress.convert).";
  m.attr("__version__") = leafpress::Version();

  // Each failure class derives from ConversionError, so one except clause
  // catches them all.
  static py::exception<leafpress::ConversionError> conversionError(m, "ConversionError");
  static py::exception<leafpress::PasswordError> passwordError(m, "PasswordError", conversionError.ptr());
  static py::exception<leafpress::CancelledError> cancelledError(m, "CancelledError", conversionError.ptr());
  // Library errors become the module's classes; the derived kinds are caught before
  // ConversionError, since a ConversionError handler would catch them too. Other exceptions fall
  // through to pybind11's remaining translators.
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const leafpress::PasswordError& error) {
      passwordError(error.what());
    } catch (const leafpress::CancelledError& error) {
      cancelledError(error.what());
    } catch (const leafpress::ConversionError& error) {
      conversionError(error.what());
    }
  });

  // The code is exposed as a plain int, relying on WarningCode's values being stable.
  py::class_<leafpress::Warning>(m, "Warning", "Something the document could not carry over.")
      .def_property_readonly("code", [](const leafpress::Warning& w) { return static_cast<int>(w.code); },
                             "the kind, a stable number")
      .def_readonly("page", &leafpress::Warning::page, "1-based; 0: the whole document")
      .def_readonly("count", &leafpress::Warning::count)
      .def_readonly("limit", &leafpress::Warning::limit)
      .def_readonly("text", &leafpress::Warning::text, "in English, as the command line says it")
      .def("__repr__", [](const leafpress::Warning& w) {
        return "<leafpress.Warning page " + std::to_string(w.page) + ": " + w.text + ">";
      });

  // Result wraps PyResult; each access to warnings converts the vector into a new Python list.
  py::class_<PyResult>(m, "Result", "What a conversion made.")
      .def_property_readonly("pages", [](const PyResult& r) { return r.result.pages; })
      .def_property_readonly("paragraphs", [](const PyResult& r) { return r.result.paragraphs; })
      .def_property_readonly("images", [](const PyResult& r) { return r.result.images; })
      .def_property_readonly("scanned_pages", [](const PyResult& r) { return r.result.scannedPages; })
      .def_property_readonly("kept_existing", [](const PyResult& r) { return r.result.keptExisting; },
                             "clobber=False found the target there and left it as it was")
      .def_property_readonly("warnings", [](const PyResult& r) { return r.result.warnings; })
      .def_readonly("data", &PyResult::data, "the document's bytes when target was None")
      .def("__repr__", [](const PyResult& r) {
        return "<leafpress.Result " + std::to_string(r.result.pages) + " pages, " +
               std::to_string(r.result.paragraphs) + " paragraphs, " + std::to_string(r.result.images) +
               " images, " + std::to_string(r.result.warnings.size()) + " warnings>";
      });

  // kw_only makes password and progress keyword-only, and Convert's py::kwargs parameter collects
  // every other keyword as an option.
  m.def("convert", &Convert, py::arg("source"), py::arg("target") = py::none(), py::kw_only(),
        py::arg("password") = py::none(), py::arg("progress") = py::none(), ConvertDoc().c_str());

  m.def("options", [] {
        py::list rows;
        for (const leafpress::OptionInfo& info : leafpress::AvailableOptions()) {
          py::object fallback;
          switch (info.kind) {
            case leafpress::OptionKind::kSwitch: fallback = py::bool_(info.switchDefault); break;
            case leafpress::OptionKind::kNumber: fallback = py::int_(info.numberDefault); break;
            // A text option's default is shown as the empty string, because empty is the value
            // that applies the default; textDefault only words that default.
            case leafpress::OptionKind::kText: fallback = py::str(""); break;
          }
          rows.append(py::make_tuple(info.name, fallback, info.help));
        }
        return rows;
      },
      "The keyword options of convert() as (name, default, help), in the command line's order.");
}
