# The plug-in bridge's JNI back end. It needs a JDK at build time (jni.h, javac, jar); libjvm is
# loaded at run time, so the program and its package do not depend on Java.
option(EGGSLING_JNI "Build the JNI back end of the plug-in bridge when a JDK is found" ON)

set(EGGSLING_HAS_JNI OFF)
if(EGGSLING_JNI)
  find_package(Java 17 COMPONENTS Development QUIET)
  if(Java_JAVAC_EXECUTABLE)
    file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_file)
    cmake_path(GET javac_file PARENT_PATH java_bin)
    cmake_path(GET java_bin PARENT_PATH EGGSLING_JDK)
    set(EGGSLING_JVM_LIBRARY ${EGGSLING_JDK}/lib/server/libjvm.so)
    if(EXISTS ${EGGSLING_JDK}/include/jni.h AND EXISTS ${EGGSLING_JVM_LIBRARY})
      set(EGGSLING_HAS_JNI ON)
    endif()
  endif()
endif()
if(EGGSLING_HAS_JNI)
  message(STATUS "JNI back end of the plug-in bridge: on (${EGGSLING_JDK})")
elseif(NOT EGGSLING_JNI)
  message(STATUS "JNI back end of the plug-in bridge: off (EGGSLING_JNI=OFF)")
else()
  message(STATUS "JNI back end of the plug-in bridge: off (no JDK 17 or newer with jni.h and "
                 "libjvm; on Debian: openjdk-17-jdk-headless)")
endif()

# Java sources found under `folder`, for the jars below.
function(eggsling_java_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.java)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The engine builds either the JNI back end or its stand-in that refuses.
function(eggsling_engine_jni target)
  get_target_property(sources ${target} SOURCES)
  if(EGGSLING_HAS_JNI)
    list(FILTER sources EXCLUDE REGEX "/plugins/NoJniPlugins\\.cpp$")
    target_include_directories(${target} SYSTEM PRIVATE
      ${EGGSLING_JDK}/include ${EGGSLING_JDK}/include/linux)
    target_compile_definitions(${target} PRIVATE ENGINE_JVM_LIBRARY="${EGGSLING_JVM_LIBRARY}")
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  else()
    list(FILTER sources EXCLUDE REGEX "/plugins/jni/")
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# The Java side: the engine's message class and the host's stand-ins for the phone's plug-ins,
# in one jar beside the program; the tests' own plug-ins in another.
set(EGGSLING_PLUGINS_JAR_NAME java/eggsling-plugins.jar)
if(EGGSLING_HAS_JNI)
  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)
  eggsling_java_sources(engine_java src/engine/plugins/jni/java)
  eggsling_java_sources(host_java src/host/java)
  add_jar(eggsling_plugins_jar SOURCES ${engine_java} ${host_java}
    OUTPUT_NAME eggsling-plugins OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  set(EGGSLING_PLUGINS_JAR ${CMAKE_BINARY_DIR}/${EGGSLING_PLUGINS_JAR_NAME})
endif()
