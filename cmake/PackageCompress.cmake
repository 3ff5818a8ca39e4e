# Runs in CPack after the install into its staging folder (see Package.cmake): compresses
# the manual page and puts the package's changelog beside the copyright, as Debian keeps
# them, with no name or time stamp in the gzip header.
set(top ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
set(page ${top}/share/man/man6/zumbrak.6)
set(changelog ${top}/share/doc/zumbrak/changelog.Debian)
file(COPY_FILE ${CPACK_ZUMBRAK_CHANGELOG} ${changelog})
foreach(file ${page} ${changelog})
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
