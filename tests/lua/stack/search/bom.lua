return 'marked'
