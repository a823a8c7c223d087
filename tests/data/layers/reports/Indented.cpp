#if defined(WITH_TOPICS)
  #include "shell/Topics.h"
#endif
