cmake_minimum_required(VERSION 3.25)
# Checks that the includes of each layer point one way (run by ctest as
# "layering"): platform/ knows nothing of the layers above it, core/ nothing
# of windows or programs, shared-windows/ nothing of the programs, and the
# office program and the stations nothing of each other; the report framework
# nothing of the office folders that use it.
#   cmake -DROOT=<repository> -P cmake/CheckLayers.cmake

set(widget_headers "QWidget|QDialog|QMainWindow|QApplication|QLabel|QLineEdit|QPushButton|QComboBox|QListWidget|QTableWidget|QMdiArea|QMdiSubWindow|QMenu|QMenuBar|QAction|QGroupBox|QTabWidget|QCheckBox|QRadioButton|QTextEdit|QPlainTextEdit|QLayout|QBoxLayout|QVBoxLayout|QHBoxLayout|QGridLayout|QFrame|QMessageBox|QPrinter|QPrintDialog|QFont|QScreen|QGuiApplication")

# folder | what its files must not include
set(rules
  "platform|\"(core|shared-windows|station|station-variants|supervisor)/"
  "core|\"(shared-windows|station|station-variants|supervisor)/"
  "core|<(${widget_headers})>"
  "shared-windows|\"(station|station-variants|supervisor)/"
  "supervisor|\"(station|station-variants)/"
  "station|\"supervisor/"
  "station-variants|\"supervisor/"
  "supervisor/reporting|\"supervisor/(common|jobs|reports|documents|inventory|punches|exchange|archive)/")

set(failures "")
foreach(rule ${rules})
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} folder)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${rule}" ${start} -1 forbidden)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^#include ")
    foreach(line ${includes})
      if(line MATCHES "^#include ${forbidden}")
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        list(APPEND failures "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The office folders meet through what they make public: none includes the
# main window, and none includes another folder's windows, except the bases
# windows are built on: the common folder's, the job editors' shared base, and
# the report framework of supervisor/reporting, which any office folder may
# use.
set(shared_window_headers "supervisor/jobs/JobEditorWindow.h")
set(window_class "^class [A-Za-z]+( final)? : public (Q(Widget|Dialog|MainWindow)|[A-Za-z]*List|JobEditorWindow|PunchRangeWindow|InventoryIdWindow)[ ,{]")
file(GLOB office_folders LIST_DIRECTORIES true "${ROOT}/supervisor/*")
foreach(dir ${office_folders})
  if(NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  get_filename_component(own "${dir}" NAME)
  file(GLOB_RECURSE files "${dir}/*.h" "${dir}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" includes REGEX "^#include \"supervisor/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"(supervisor/([^/\"]+)/[^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "^#include \"(supervisor/([^/\"]+)/[^\"]+)\".*" "\\2" folder "${line}")
      if(folder STREQUAL own OR folder MATCHES "^(common|reporting)$"
         OR header IN_LIST shared_window_headers)
        continue()
      endif()
      set(window "")
      if(EXISTS "${ROOT}/${header}")
        file(STRINGS "${ROOT}/${header}" window REGEX "${window_class}")
      endif()
      if(header MATCHES "/SupervisorMainForm\\.h$" OR window)
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        list(APPEND failures "${shown}: ${line} (another office folder's window)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " shown)
  message(FATAL_ERROR "Includes against the layering:\n  ${shown}")
endif()
message(STATUS "Layering holds.")
